#pragma once

namespace engine {

/// Keeps the ALSA sound library's own complaints (no sound card, no such device) off the
/// terminal: once set up, its messages go to the game's log as plain lines, which a command does
/// not print. Harmless where ALSA is not installed. Call before SDL opens audio.
void QuietAlsaMessages();

} // namespace engine
