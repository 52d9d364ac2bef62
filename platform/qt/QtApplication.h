#pragma once
// Start-up of the toolkit for a program or a test.
#include <QApplication>
#include <memory>

namespace lor {

// Creates the application object once (argc/argv kept alive for Qt), with
// the toolkit's own texts in Chinese.
QApplication& EnsureApplication(int argc = 0, char** argv = nullptr);

}  // namespace lor
