// Creating and showing the main window with an empty score.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "mainwin/Form1.h"
#include "tests/mainwin/MainWindowFixture.h"

namespace {

void BM_MainWindowShown(benchmark::State& state) {
  lor::test::StartMainWindow();
  for (auto _ : state) {
    lor::DestroyMainForm();
    lor::MainForm().show();
    QApplication::processEvents();
  }
  lor::MainForm().hide();
}
BENCHMARK(BM_MainWindowShown)->Unit(benchmark::kMillisecond);

}  // namespace
