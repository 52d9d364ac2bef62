#pragma once
// Finding the calls of a library the program loads when it first needs it
// (the print service's, the synthesizer's), rather than with the program.
#include <dlfcn.h>

namespace lor {

// Sets `call` to the library's function `name`; false when it lacks it.
template <typename Call>
bool FindCall(void* library, const char* name, Call& call) {
  call = reinterpret_cast<Call>(dlsym(library, name));
  return call != nullptr;
}

}  // namespace lor
