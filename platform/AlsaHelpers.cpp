/*
 * Replaces ALSA's process-wide error printer with a handler that checks the debug variable on
 * every message, so it stays installed whether or not output is wanted.
 */
#include "platform/AlsaHelpers.h"

#include <alsa/asoundlib.h>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace lor {

namespace {

void AlsaErrorHandler(const char* file, int line, const char* function, int err, const char* fmt, ...) {
  if (!MidiDebugEnabled()) return;
  std::fprintf(stderr, "ALSA %s:%d (%s) ", file, line, function);
  va_list args;
  va_start(args, fmt);
  std::vfprintf(stderr, fmt, args);
  va_end(args);
  if (err) std::fprintf(stderr, ": %s", snd_strerror(err));
  std::fputc('\n', stderr);
}

}  // namespace

bool MidiDebugEnabled() {
  const char* v = std::getenv("LOR_MIDI_DEBUG");
  // Set but empty counts as unset.
  return v && *v;
}

bool AlsaSequencerAvailable() {
  // Must come before the open, whose failure would otherwise print to stderr.
  QuietAlsaLibMessages();
  snd_seq_t* seq = nullptr;
  if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, 0) < 0) return false;
  snd_seq_close(seq);
  return true;
}

void QuietAlsaLibMessages() {
  static std::once_flag once;
  // Concurrent first callers wait here until the handler is in place.
  std::call_once(once, [] { snd_lib_error_set_handler(&AlsaErrorHandler); });
}

}  // namespace lor
