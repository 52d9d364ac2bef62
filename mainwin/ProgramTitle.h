#pragma once
// The application title: main-window caption and default message-box title.

namespace lor {

inline const char* ProgramTitle() { return "Lorvane2005简谱专业版"; }

}  // namespace lor
