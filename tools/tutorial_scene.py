#!/usr/bin/env python3
"""Writes the tutorial flight's scene, assets/scenes/Tutorial.json.

Run from the repository root: python3 tools/tutorial_scene.py
The output is committed; this script is how it was made.

The course runs down one valley along +z, as the game's world does: the aircraft starts at
130 m heading +z, and eight numbered rings, each after a lesson, lead it through what a game
asks of a pilot: ring 1 straight ahead, ring 2 off to the left (turning the aim), ring 3 high
(climbing), ring 4 low (diving), ring 5 after the lesson on the time bar, a gold bonus ring,
ring 6 before a ridge across the valley (the hills), ring 7 before a balloon and an airship in
the line of flight (traffic), ring 8 before the open valley where the game is handed over.
The flight is slower than a game's (constant thrust, no growth) and the rings are bigger, so
a first-time player makes each of them; while a lesson's panel is up the game is held, so the
player reads it, answers it and then steers. The ridge stands higher than the flight band, so a
player who flies straight on learns what a crash is.
"""
import json
import math
import os
import textwrap

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "scenes", "Tutorial.json")

# The ground: one height field across the valley, from behind the start to past the end.
CELL = 10.0
X0, X1 = -200.0, 200.0
Z0, Z1 = -200.0, 2900.0
RIDGE_Z = 1620.0

START = [0, 130, -60]
# (tag, position) in flying order; each numbered ring opens its lesson's panel. Only the first
# lies on the line of the start: a player who does not steer passes no other. It lies 450 m
# ahead, well after the welcome panel (which holds the game until it is answered).
RINGS = [
    ("Ring1", [0, 130, 390]),
    ("Ring2", [-30, 130, 590]),
    ("Ring3", [-20, 168, 780]),
    ("Ring4", [5, 115, 970]),
    ("Ring5", [28, 135, 1160]),
    ("Ring6", [-18, 148, 1440]),
    ("Ring7", [0, 178, 1800]),
    ("Ring8", [20, 140, 2080]),
]
BONUSES = [[22, 152, 1300], [-8, 190, 1620]]  # the second high over the ridge, for climbing early
# Traffic between rings 7 and 8, on the line a careless pilot flies: touching it starts over.
TRAFFIC = [
    ("Balloon", "traffic", [4, 165, 1920], [5, 5, 5], [0.95, 0.45, 0.2]),
    ("Airship", "traffic", [-6, 150, 1990], [6, 6, 6], [0.85, 0.85, 0.9]),
]


def ground_height(x, z):
    """The game's valley profile (floor at 30-38 m, hills beyond |x| = 90) and a ridge."""
    ax = abs(x)
    if ax < 70:
        h = 30.0 + 8.0 * math.cos(ax / 70.0 * math.pi * 0.5)
    else:
        t = min(1.0, (ax - 70) / 110.0)
        h = 30.0 + 230.0 * (t * t * (3 - 2 * t))
    # The ridge tops out at about 150 m in the middle of the valley, above the flight band.
    h += 112.0 * math.exp(-((z - RIDGE_Z) / 30.0) ** 2)
    return round(h, 2)


def ground():
    nx = int((X1 - X0) / CELL) + 1
    nz = int((Z1 - Z0) / CELL) + 1
    heights = [ground_height(X0 + ix * CELL, Z0 + iz * CELL) for iz in range(nz) for ix in range(nx)]
    return {"name": "Ground", "tag": "Finish", "position": [X0, 0, Z0],
            "components": [
                {"type": "HeightFieldCollider", "resolutionX": nx, "resolutionZ": nz, "cellSize": CELL,
                 "heights": heights},
                {"type": "MeshRenderer", "mesh": "heightfield", "color": [0.92, 0.84, 0.7],
                 "secondaryColor": [0.85, 0.85, 0.8]}]}


def ring(name, tag, position, bonus=False):
    return {"name": name, "tag": tag, "position": position, "scale": [14, 14, 14],
            "components": [
                {"type": "SphereCollider", "isTrigger": True, "radius": 0.85},
                {"type": "MeshRenderer", "mesh": "ring", "color": [1.0, 0.78, 0.1] if bonus else [0.95, 0.25, 0.2]},
                {"type": "Animation", "clip": "taken", "times": [0, 0.15, 0.4],
                 "scales": [[14, 14, 14], [17, 17, 17], [14, 14, 14]]}]}


def traffic(name, mesh, position, scale, color):
    return {"name": name, "tag": "obs", "position": position, "scale": scale,
            "components": [
                {"type": "BoxCollider", "isTrigger": True, "size": [1.4, 1.4, 3.2]},
                {"type": "MeshRenderer", "mesh": mesh, "color": color}]}


def rect(**kw):
    r = {"type": "RectTransform"}
    r.update(kw)
    return r


def text(value, size, color=(1, 1, 1, 1), alignment=4):
    return {"type": "Text", "text": value, "fontSize": size, "color": list(color), "alignment": alignment,
            "raycastTarget": False}


def label(name, value, size, **rect_kw):
    return {"name": name, "components": [rect(**rect_kw), text(value, size)]}


def button(name, caption, calls, hide=None, position=(0, 14), size=(240, 64), color=(0.16, 0.62, 0.3, 1),
           anchor=(0.5, 0), cancel=False):
    """A panel's button; `cancel`: the one Escape (a phone's Back) presses, closing the panel."""
    on_click = [{"target": "Plane", "component": "PointIntro", "operation": op} for op in calls]
    components = [rect(anchorMin=list(anchor), anchorMax=list(anchor), pivot=[0.5, 0], anchoredPosition=list(position),
                       sizeDelta=list(size)),
                  {"type": "Image", "color": list(color), "fillMethod": 0}]
    if hide:
        on_click.append({"target": name, "component": "ObjectSwitch", "operation": "Switch"})
    components.append({"type": "Button", "onClick": on_click, **({"cancel": True} if cancel else {})})
    if hide:
        components.append({"type": "ObjectSwitch", "hide": [hide]})
    return {"name": name, "components": components,
            "children": [{"name": name + "Label", "components": [
                rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]), text(caption, 30)]}]}


def panel(name, title, wording, buttons, height=250):
    """A lesson's panel: a title, a text that names the controls of the device in use, buttons.
    It sits high on the screen, under the time bar, clear of the aircraft, which the chase camera
    shows low in the middle: the game is held while it is up, and the player sees where the
    aircraft is and what the lesson is about."""
    # The label does not wrap: lines are broken here to fit the panel's width.
    wording = {device: wrap(line.replace("\n", " ")) for device, line in wording.items()}
    y, anchor, pivot = -64, 1, [0.5, 1]
    body = {"name": name + "Text", "components": [
        rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -58], sizeDelta=[740, height - 140]),
        text(wording["mouse"], 24),
        {"type": "ControlsText", **wording}]}
    return {"name": name, "active": False,
            "components": [rect(anchorMin=[0.5, anchor], anchorMax=[0.5, anchor], pivot=pivot, anchoredPosition=[0, y],
                                sizeDelta=[800, height]),
                           {"type": "Image", "color": [0.07, 0.1, 0.2, 1.0], "fillMethod": 0}],
            "children": [label(name + "Title", title, 34, anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1],
                               anchoredPosition=[0, -8], sizeDelta=[740, 46]),
                         body] + buttons}


def wrap(text_value, width=54):
    """Breaks each paragraph of a text into lines of at most `width` characters."""
    return "\n".join(textwrap.fill(part, width) for part in text_value.split("\n"))


def same(line):
    """A lesson that reads the same whatever the device."""
    return {"mouse": line, "touch": line, "keys": line, "gamepad": line}


LESSONS = [
    # (panel field, object name, title, wording)
    ("firstIns", "Lesson1", "TURN THE AIM", {
        "mouse": "The next ring is off to the left.\nMove the mouse left: the aim turns and the aircraft follows it.",
        "touch": "The next ring is off to the left.\nDrag a finger left: the aim turns and the aircraft follows it.",
        "keys": "The next ring is off to the left.\nHold Left or A to bank round, or move the mouse left to turn the aim.",
        "gamepad": "The next ring is off to the left.\nPush the stick left to bank round towards it."}),
    ("secondIns", "Lesson2", "CLIMB", {
        "mouse": "The next ring is high up.\nMove the mouse up to raise the aim: the aircraft climbs.",
        "touch": "The next ring is high up.\nDrag a finger up to raise the aim: the aircraft climbs.",
        "keys": "The next ring is high up.\nHold Down or S to pull the nose up and climb.",
        "gamepad": "The next ring is high up.\nPull the stick back to climb."}),
    ("thirdIns", "Lesson3", "DIVE", {
        "mouse": "The next ring is low.\nMove the mouse down to lower the aim and dive, then level out.",
        "touch": "The next ring is low.\nDrag a finger down to lower the aim and dive, then level out.",
        "keys": "The next ring is low.\nHold Up or W to push the nose down and dive, then let go.",
        "gamepad": "The next ring is low.\nPush the stick forward to dive, then let it go."}),
    ("fourthIns", "Lesson4", "THE TIME BAR", {
        "mouse": "The bar at the top drains every second. Each ring fills it up again.\nWhen it runs out, the flight is over.",
        "touch": "The bar at the top drains every second. Each ring fills it up again.\nWhen it runs out, the flight is over.",
        "keys": "The bar at the top drains every second. Each ring fills it up again.\nWhen it runs out, the flight is over.",
        "gamepad": "The bar at the top drains every second. Each ring fills it up again.\nWhen it runs out, the flight is over."}),
    ("fifthIns", "Lesson5", "GOLD RINGS", {
        "mouse": "A gold ring is coming up: it gives 5 points and 13 seconds.\nAim the mouse at it and fly through.",
        "touch": "A gold ring is coming up: it gives 5 points and 13 seconds.\nSteer through it with your finger.",
        "keys": "A gold ring is coming up: it gives 5 points and 13 seconds.\nSteer through it with the arrow keys.",
        "gamepad": "A gold ring is coming up: it gives 5 points and 13 seconds.\nSteer through it with the stick."}),
    ("sixthIns", "Lesson6", "MIND THE HILLS", {
        "mouse": "A ridge crosses the valley ahead. The hills and the ground end a flight.\nMove the mouse up early and climb over it.",
        "touch": "A ridge crosses the valley ahead. The hills and the ground end a flight.\nDrag up early and climb over it.",
        "keys": "A ridge crosses the valley ahead. The hills and the ground end a flight.\nHold Down or S early and climb over it.",
        "gamepad": "A ridge crosses the valley ahead. The hills and the ground end a flight.\nPull the stick back early and climb over it."}),
    ("seventhIns", "Lesson7", "MIND THE TRAFFIC", {
        "mouse": "A balloon and an airship are in the way. Touching them ends the flight.\nMove the mouse to fly round them.",
        "touch": "A balloon and an airship are in the way. Touching them ends the flight.\nDrag a finger to fly round them.",
        "keys": "A balloon and an airship are in the way. Touching them ends the flight.\nSteer round them with the arrow keys.",
        "gamepad": "A balloon and an airship are in the way. Touching them ends the flight.\nSteer round them with the stick."}),
    ("enghtIns", "Lesson8", "WELL FLOWN", {
        "mouse": "That is all there is to it: rings for points and time,\nkeep clear of the hills and the traffic.",
        "touch": "That is all there is to it: rings for points and time,\nkeep clear of the hills and the traffic.",
        "keys": "That is all there is to it: rings for points and time,\nkeep clear of the hills and the traffic.",
        "gamepad": "That is all there is to it: rings for points and time,\nkeep clear of the hills and the traffic."}),
]

OPENING = {
    "mouse": "Move the mouse to turn the aim (the small circle): the aircraft flies where you aim. "
             "While a panel like this one is up, the mouse is free for its buttons.",
    "touch": "Drag a finger anywhere to turn the aim (the small circle): the autopilot flies where you aim.\nFly through the red ring ahead.",
    "keys": "Arrow keys or W/A/S/D fly the aircraft by hand; the mouse turns the aim.\nFly through the red ring ahead.",
    "gamepad": "The stick flies the aircraft by hand; the d-pad picks a button and A presses it.\nFly through the red ring ahead.",
}


def interface():
    lessons = []
    for i, (_, name, title, wording) in enumerate(LESSONS):
        if name == "Lesson8":
            # The last lesson hands over: full speed again, and the ready panel 1.5 s later.
            buttons = [button(name + "Button", "GOT IT", ["backtonormal", "startready"], hide=name, cancel=True)]
        else:
            buttons = [button(name + "Button", "GOT IT", ["backtonormal"], hide=name, cancel=True)]
        lessons.append(panel(name, title, wording, buttons))
    zeroth = panel("Welcome", "WELCOME, PILOT", OPENING, [
        button("WelcomeButton", "LET'S FLY", ["backtonormal"], hide="Welcome", position=(-150, 14), cancel=True),
        button("WelcomeSkipButton", "SKIP", ["Skip"], position=(150, 14), color=(0.35, 0.38, 0.5, 1))])
    ready = panel("ReadyToFly", "READY TO FLY", same(
        "You have flown the tutorial. Every game starts with a full bar\nand the aircraft you pick in the menu."), [
        button("ReadyButton", "PLAY", ["EndTuturial"], cancel=True)])
    # The tutorial's score, written every frame, is read out at its end.
    ready["children"] += [
        {"name": "ReadyScoreCaption", "components": [
            rect(anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], anchoredPosition=[-110, -14], sizeDelta=[100, 40]),
            text("SCORE", 20, color=(0.8, 0.85, 0.95, 1), alignment=5)]},
        {"name": "Score2", "components": [
            rect(anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], anchoredPosition=[-20, -10], sizeDelta=[86, 44]),
            text("0", 32, color=(1, 0.85, 0.25, 1), alignment=3)]}]
    # The red veil over a failed flight takes no presses: the SKIP buttons under it (a panel's,
    # the corner's) still work while the tutorial waits to start over.
    rest = {"name": "Restart", "active": False,
            "components": [rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
                           {"type": "Image", "color": [0.3, 0.05, 0.03, 0.45], "fillMethod": 0, "raycastTarget": False}],
            "children": [
                label("RestartTitle", "TRY AGAIN", 72, anchoredPosition=[0, 60], sizeDelta=[800, 100]),
                label("RestartText", "The ground, the hills, the traffic or an empty bar end a flight.\nThe tutorial starts over.",
                      28, anchoredPosition=[0, -40], sizeDelta=[900, 100])]}
    hud = [
        {"name": "CloseCallGlow", "active": False, "components": [
            rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
            {"type": "Image", "sprite": "hud_edge", "color": [1, 0.93, 0.8, 0.7], "fillMethod": 0, "raycastTarget": False}]},
        {"name": "ScoreCaption", "components": [
            rect(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], anchoredPosition=[24, -14], sizeDelta=[200, 26]),
            text("SCORE", 20, alignment=0)]},
        {"name": "ScoreText", "components": [
            rect(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], anchoredPosition=[24, -38], sizeDelta=[260, 56]),
            text("0", 44, alignment=0)]},
        {"name": "BarBack", "components": [
            rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -24], sizeDelta=[508, 30]),
            {"type": "Image", "color": [0.1, 0.1, 0.12, 0.6], "fillMethod": 0, "raycastTarget": False}]},
        {"name": "Bar", "components": [
            rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -28], sizeDelta=[500, 22]),
            {"type": "Image", "color": "#24c127", "fillAmount": 1, "fillMethod": 1, "raycastTarget": False}]},
        # The aim is the small circle the lessons name; the nose's dot needs no lesson.
        {"name": "Boresight", "components": [rect(sizeDelta=[12, 12]),
                                             {"type": "Image", "sprite": "hud_nose", "color": [1, 1, 1, 0.7], "fillMethod": 0,
                                              "raycastTarget": False}]},
        {"name": "AimMarker", "components": [rect(sizeDelta=[36, 36]),
                                             {"type": "Image", "sprite": "hud_aim", "color": [1, 1, 1, 0.95], "fillMethod": 0,
                                              "raycastTarget": False}]},
        {"name": "RingArrow", "active": False, "components": [
            rect(sizeDelta=[44, 44]),
            {"type": "Image", "sprite": "hud_arrow", "color": [1, 1, 1, 0.95], "fillMethod": 0, "raycastTarget": False}]},
        {"name": "RingPointsShadow", "active": False, "components": [rect(sizeDelta=[160, 60]), text("+1", 42, color=(0, 0, 0, 0.55))]},
        {"name": "RingPointsText", "active": False, "components": [rect(sizeDelta=[160, 60]), text("+1", 42)]},
        {"name": "SkipButton", "components": [
            rect(anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], anchoredPosition=[-20, -20], sizeDelta=[160, 56]),
            {"type": "Image", "color": [0.15, 0.15, 0.2, 0.7], "fillMethod": 0},
            {"type": "Button", "focusable": False, "onClick": [{"target": "Plane", "component": "PointIntro", "operation": "Skip"}]}],
         "children": [{"name": "SkipLabel", "components": [rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
                                                            text("SKIP", 26)]}]},
    ]
    return [
        {"name": "HudCanvas", "components": [{"type": "Canvas", "uiScaleMode": 1, "referenceResolution": [1280, 720]}],
         "children": hud},
        {"name": "Hud", "components": [{"type": "Hud", "skyrig": "Rig", "boresight": "Boresight", "mousePos": "AimMarker"},
                                        {"type": "RingGuide", "aircraft": "Plane", "cam": "Main Camera", "arrow": "RingArrow",
                                         "ringTags": [tag for tag, _ in RINGS] + ["bonus"]}]},
        {"name": "LessonCanvas", "components": [{"type": "Canvas", "sortingOrder": 20, "uiScaleMode": 1,
                                                 "referenceResolution": [1280, 720], "screenMatchMode": 1}],
         "children": [zeroth] + lessons + [ready, rest]},
    ]


def aircraft():
    point_intro = {"type": "PointIntro", "scoreUI": "ScoreText", "ScoreU": "ScoreText", "rest": "Restart",
                   "Score2": "Score2", "maxTime": 12, "addtime": 6,
                   "yellow": "YellowFx", "red": "RedFx", "boom": "BoomFx", "flame": "FlameFx",
                   "zeroth": "Welcome", "readytoflyy": "ReadyToFly"}
    for field, name, _, _ in LESSONS:
        point_intro[field] = name
    return {"name": "Plane", "tag": "Player", "position": START,
            "components": [
                {"type": "RigidBody", "mass": 40, "drag": 15.61, "angularDrag": 10, "useGravity": False},
                {"type": "BoxCollider", "size": [3, 1, 8]},
                {"type": "Flight", "controller": "Rig", "thrust": 1300, "insSpeedpersecond": 0},
                point_intro,
                # What the player sees and hears of a ring passed and of a near miss.
                {"type": "RingPoints", "label": "RingPointsText", "shadow": "RingPointsShadow", "cam": "Main Camera"},
                {"type": "CloseCall", "glow": "CloseCallGlow", "sound": "CloseCallSound"}],
            "children": [
                {"name": "Model1", "components": [{"type": "MeshRenderer", "mesh": "aircraft1", "color": [0.9, 0.9, 0.95],
                                                   "secondaryColor": [0.85, 0.2, 0.15]}]},
                {"name": "RedFx", "components": [{"type": "ParticleEffect", "duration": 0.6, "count": 40, "color": [1, 0.25, 0.2, 1],
                                                  "speed": 12, "size": 0.6}]},
                {"name": "YellowFx", "components": [{"type": "ParticleEffect", "duration": 0.8, "count": 60,
                                                     "color": [1, 0.85, 0.2, 1], "speed": 14, "size": 0.7}]},
                {"name": "FlameFx", "position": [0, 0, -4], "components": [{"type": "ParticleEffect", "duration": 2.5, "count": 50,
                                                                             "color": [1, 0.5, 0.1, 1], "speed": 6, "size": 0.8}]},
                {"name": "BoomFx", "components": [{"type": "ParticleEffect", "duration": 1.5, "count": 120,
                                                   "color": [1, 0.55, 0.15, 1], "speed": 25, "size": 1.4}]}]}


def scene():
    rig = {"name": "Rig", "position": START,
           "components": [{"type": "SkyrigController", "aircraft": "Plane", "mouseAim": "MouseAim", "cameraRig": "CameraRig",
                           "cam": "Main Camera"}],
           "children": [
               {"name": "MouseAim"},
               {"name": "CameraRig", "children": [
                   {"name": "Main Camera", "tag": "MainCamera", "position": [0, 4, -18],
                    "components": [
                        {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.5, "farClipPlane": 1500,
                         "clearColor": [0.75, 0.85, 0.95, 1]},
                        {"type": "AudioListener"}]}]}]}
    audio = {"name": "AudioManager", "components": [
        {"type": "AudioManager", "audiolistner": "Main Camera",
         "soundNames": ["Theme", "Button", "Tin", "Tin2", "Boom"], "soundClips": ["Theme", "Button", "Tin", "Tin2", "Boom"],
         "soundVolumes": [0.5, 0.8, 0.8, 0.8, 1.0], "soundPitches": [1, 1, 1, 1, 1],
         "soundLoops": [True, False, False, False, False]},
        {"type": "MuteManager"}]}
    close_call_sound = {"name": "CloseCallSound", "components": [
        {"type": "AudioSource", "clip": "Whoosh", "volume": 0.8, "playOnAwake": False}]}
    world = {"name": "World", "components": [
        {"type": "RenderSettings", "skyTopColor": [0.25, 0.45, 0.85], "skyHorizonColor": [0.75, 0.85, 0.95],
         "fogStart": 600, "fogEnd": 1300, "sunDirection": [-0.4, -0.8, 0.45]}]}
    sea = {"name": "Sea", "position": [0, 2, (Z0 + Z1) / 2], "scale": [2000, 1, Z1 - Z0 + 1000],
           "components": [{"type": "MeshRenderer", "mesh": "ocean", "color": [0.1, 0.35, 0.6]}]}
    course = [ring(tag, tag, pos) for tag, pos in RINGS]
    course += [ring("Bonus%d" % (i + 1), "bonus", pos, bonus=True) for i, pos in enumerate(BONUSES)]
    course += [traffic(*t) for t in TRAFFIC]
    return {
        "comment": "The tutorial flight, written by tools/tutorial_scene.py. One valley along +z: eight numbered "
                   "rings, each opening a lesson's panel, two gold bonus rings (the second high over the ridge), a ridge across the valley, traffic that "
                   "starts the flight over when touched. The bar starts at 12 s, each ring adds 6 s.",
        "objects": [world, aircraft(), rig, audio, close_call_sound, ground(), sea] + course + interface(),
    }


def main():
    with open(OUT, "w") as f:
        json.dump(scene(), f, separators=(",", ":"))
        f.write("\n")


if __name__ == "__main__":
    main()
