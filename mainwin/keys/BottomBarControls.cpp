// The play-start box and the tabs of the bottom bar.
#include <QLineEdit>
#include <QTabBar>
#include <cctype>
#include <string>

#include "core/Settings.h"
#include "mainwin/Form1.h"
#include "mainwin/commands/ScoreCommands.h"

namespace lor {

namespace {

// The whole number a text starts with (blanks and a sign allowed); 0 when
// it starts with none.
long LeadingNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long value = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 100000)
    value = value * 10 + (text[i++] - '0');
  return negative ? -value : value;
}

}  // namespace

void Form1::Text3_Change() {
  const int lastRow = Settings.Int(si::LastRow);
  if (LeadingNumber(Text3->text().toStdString()) >= lastRow) Text3->setText(QString::number(lastRow - 1));
}

void Form1::TabStrip1_Click() {
  const QString key = TabStrip1->tabData(TabStrip1->currentIndex()).toString();
  if (key == QStringLiteral("打印乐曲")) {
    精密打印_Click();
  } else if (key == QStringLiteral("排版效果")) {
    dyyp_Click();
  }
}

}  // namespace lor
