# The walls between the platform folders, and between the game's, tried by the compiler: each
# probe is one line that includes a header, compiled with the include path of a folder's own
# files ("core:..." is src/platform/core's skyrig_core, "game_services:..." src/services'
# skyrig_game_services). A closed probe must fail for want
# of the file; an open one (a folder the target does link) must compile, so that the closed
# ones fail for the right reason. Run one at a time: each builds in this build tree.
set(SKYRIG_WALLS_CLOSED
  core:platform/render/renderer.h
  core:platform/scene_io/scene_loader.h
  scene_io:platform/physics/rigid_body.h
  physics:platform/ui/canvas.h
  prefs:platform/services/services.h
  services:platform/input/input.h
  services:platform/prefs/prefs_store.h
  storage:platform/prefs/prefs_store.h
  tween:platform/ui/image.h
  net:platform/render/png_file.h
  xml:platform/scene_io/scene_loader.h
  input:platform/ui/button.h
  ui:platform/render/renderer.h
  ui:platform/effects/animation.h
  effects:platform/input/input.h
  audio:platform/render/camera.h
  render:platform/app/runtime.h
  # physics's Bullet-facing parts are its own: not for the engine folders that link it, nor
  # the game, nor any test but physics's
  render:platform/physics/bullet/physics_world_impl.h
  game_flight:platform/physics/bullet/physics_records.h
  test_support:platform/physics/bullet/contact_tracker.h)
set(SKYRIG_WALLS_OPEN
  effects:platform/ui/image.h
  services:platform/storage/sqlite_file.h
  render:platform/physics/height_field_collider.h
  app:platform/render/renderer.h
  physics:platform/physics/bullet/shape_builder.h)

# The game's folders: each sees the folders below it (progress -> audio, util -> services ->
# game -> menus, promo -> players) and none beside or above it, nor the engine's folders it
# does not link; the engine sees none of the game's.
list(APPEND SKYRIG_WALLS_CLOSED
  app:players/run_players.h
  render:game/game_controller.h
  game_progress:audio/sound_library.h
  game_progress:platform/ui/text.h
  game_audio:util/singleton.h
  game_util:audio/sound_library.h
  game_util:progress/progress_keys.h
  game_audio:services/game_service_ids.h
  game_services:game/game_controller.h
  game_services:platform/physics/rigid_body.h
  game_services:platform/app/runtime.h
  game_flight:menus/aircraft_menu.h
  game_flight:promo/promo_loader.h
  game_flight:players/ring_bot.h
  game_flight:platform/app/runtime.h
  game_flight:runs/course.h
  game_menus:promo/promo_loader.h
  game_menus:players/ring_bot.h
  game_menus:game_hooks.h
  game_promo:menus/aircraft_menu.h
  game_promo:game/game_controller.h
  game_players:promo/promo_loader.h
  game_players:game_hooks.h)
list(APPEND SKYRIG_WALLS_OPEN
  game_progress:platform/prefs/prefs_store.h
  game_services:progress/progress_keys.h
  game_services:util/singleton.h
  game_services:platform/services/deployment.h
  game_flight:services/game_service_ids.h
  game_flight:audio/sound_library.h
  game_menus:game/game_controller.h
  game_menus:runs/course.h
  game_promo:util/singleton.h
  game_players:menus/aircraft_menu.h
  game_players:platform/app/player_registry.h)

function(skyrig_wall_probe probe open)
  string(REPLACE ":" ";" parts ${probe})
  list(GET parts 0 concern)
  list(GET parts 1 header)
  string(MAKE_C_IDENTIFIER "${header}" file)
  set(id ${concern}_${file})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/walls/${id}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n")
  add_library(wall_${id} OBJECT EXCLUDE_FROM_ALL ${source})
  get_target_property(type skyrig_${concern} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    # A folder of headers only: what its users see of it.
    target_link_libraries(wall_${id} PRIVATE skyrig_${concern})
  else()
    # What the folder's own .cpp files see: its target's include path and definitions.
    target_include_directories(wall_${id} PRIVATE $<TARGET_PROPERTY:skyrig_${concern},INCLUDE_DIRECTORIES>)
    target_compile_definitions(wall_${id} PRIVATE $<TARGET_PROPERTY:skyrig_${concern},COMPILE_DEFINITIONS>)
  endif()
  target_link_libraries(wall_${id} PRIVATE skyrig_warnings)
  if(open)
    set(name Walls.${concern}_sees_${file})
  else()
    set(name Walls.${concern}_does_not_see_${file})
  endif()
  add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target wall_${id})
  set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE)
  if(NOT open)
    # GCC: "platform/x.h: No such file or directory"; clang: "'platform/x.h' file not found".
    set_tests_properties(${name} PROPERTIES PASS_REGULAR_EXPRESSION "${header}'?:? (No such file|file not found)")
  endif()
endfunction()

foreach(probe ${SKYRIG_WALLS_CLOSED})
  skyrig_wall_probe(${probe} FALSE)
endforeach()
foreach(probe ${SKYRIG_WALLS_OPEN})
  skyrig_wall_probe(${probe} TRUE)
endforeach()
