#pragma once
// The program's message strings: every message box, dialog title, status-bar
// word and default text reads its words here. Filled once at start, before
// any window exists, and unchanged afterwards.
#include <string>
#include <utility>
#include <vector>

namespace lor {

struct MessageTextSet {
  std::string MsgPrinterDriverAdvice;
  std::string MsgInstallPrinterDriver;
  std::string MsgUnreadablePages;
  std::string MsgPrintServiceDown;
  std::string MsgPrintQueueRefuses;
  std::string MsgPrintQueueMissing;
  std::string MsgPrintQueueForbidden;
  std::string MsgPrintQueueAnswer;
  std::string MsgPrintQueuePaused;
  std::string MsgSlurSamePitch;
  std::string MsgAccidentalNoNote;
  std::string MsgDotPlacement;
  std::string MsgScreenDpi;
  std::string MsgCannotCloseNow;
  std::string MsgUniversalPrintHint;
  std::string MsgNoHelpFile;
  std::string MsgRestartAfterMidiIn;
  std::string MsgRootFolder;
  std::string MsgFirstRun;
  std::string MsgPathHasSpace;
  std::string MsgFontMissing;
  std::string MsgNoMidiIn;
  std::string MsgSysInfoUnavailable;
  std::string MsgContinueQuestion;
  std::string MsgProductTitle;
  std::string MsgRecoveredFile;
  std::string MsgSetupDone;
  std::string MsgNormalInstrument;
  std::string MsgPercussion;
  std::string MsgPlayStyle;
  std::string MsgOverwrite;
  std::string MsgOverwriteTitle;
  std::string MsgVoiceCountChange;
  std::string MsgVoiceCountTitle;
  std::string MsgSaveChanges;
  std::string MsgSaveChangesTitle;
  std::string MsgMidiOutBusy;
  std::string MsgTempoLabel;
  std::string MsgMeterLabel;
  std::string MsgTotalWord;
  std::string MsgVoicesWord;
  std::string MsgOrdinalWord;
  std::string MsgRowWord;
  std::string MsgPageWord;
  std::string MsgOpenTitle;
  std::string MsgPictureTitle;
  std::string MsgMidiExportTitle;
  std::string MsgSaveAsTitle;
  std::string MsgSaveFailed;
  std::string MsgChangedOnDisk;
  std::string MsgChangedOnDiskTitle;
  std::string MsgStaffFileSave;
  std::string MsgStaffFileSaveTitle;
  std::string MsgDefaultLyricist;
  std::string MsgDefaultComposer;
  std::string MsgReduceRows;
  std::string MsgReduceRowsTitle;
  std::string MsgReduceRowsContent;
};

// Empty until ApplyMessageTexts has run.
inline MessageTextSet MessageTexts;

// The application title: the main window's caption and the title of every
// message box that sets none. Empty until ApplyMessageTexts has run.
const std::string& ProgramTitle();

// Fills MessageTexts and the program title, and makes the title the default
// title of message boxes. The start-up sequence calls it first.
void ApplyMessageTexts();
void FillMessageTexts();

// Each program defines these: lornum/ui/EditionTexts.cpp, lorstaff/ui/EditionTexts.cpp.
// The program title ("Lorvane2005简谱专业版" or "Lorvane2005专业版"), the
// product title over the "是否继续？" question and the about box's edition
// line under the product name ("2005简谱专业版" or "2005五线谱专业版").
const char* EditionProgramTitle();
const char* EditionProductTitle();
const char* EditionAboutLine();

// Every message string with its name, for walking the whole set.
std::vector<std::pair<const char*, const std::string*>> AllMessageTexts();

}  // namespace lor
