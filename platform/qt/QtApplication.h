#pragma once
// Start-up of the toolkit for a program or a test.
#include <QApplication>
#include <memory>

namespace lor {

// Creates the application object once (argc/argv kept alive for Qt).
QApplication& EnsureApplication(int argc = 0, char** argv = nullptr);

}  // namespace lor
