#pragma once
// The sound libraries' own messages kept off the player's console. On Linux, OpenAL Soft opens
// ALSA while it looks for a device, and ALSA writes straight to stderr ("ALSA lib
// confmisc.c:855:(parse_card) cannot find card '0'" and the like), a dozen lines on a machine
// with no sound card; OpenAL Soft adds lines of its own ("AL lib: (EE) ..."). Once this has run,
// ALSA's messages go to the engine's log at debug level (kept in the log file, never on the
// console), and OpenAL Soft logs nothing unless ALSOFT_LOGLEVEL asks it to. The engine's own
// warning says when there is no device.
//
// ALSA is looked up at run time, as OpenAL Soft itself does, so the game needs no ALSA to build
// or to run; where there is none (another system, the browser) this does nothing.
namespace engine {

// Idempotent; call before the first OpenAL call. True when ALSA's messages now come to the log
// (false where there is no ALSA).
bool routeSoundLibraryMessagesToLog();

}  // namespace engine
