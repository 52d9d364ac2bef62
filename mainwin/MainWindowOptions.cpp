/*
 * Puts the options back to their defaults by assigning them one by one to the shared Settings and
 * to a few globals beside it, then calls two helpers for the voice and the metre values. The
 * caller has to bring the window in line afterwards, as the HFZD menu item does with Initform and
 * RedrawPage.
 */
#include "mainwin/MainWindowOptions.h"

#include "core/Initialisation.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "render/PageOptions.h"

namespace lor {

void 预定1() {
  Settings[si::LayoutOptions + 2] = 1;
  // Bar lines through a system's staves: Lornum keeps the option in
  // BarlinesApart, Lorstaff in Settings.
  BarlinesApart = 0;
  Settings[si::BarlinesJoined] = 0;
  Settings[si::ScrollByVoices] = 0;
  Settings[si::StackIntoChords] = 0;
  Settings[si::BarsPerLine] = 1;
  Settings[si::PureNotes] = 0;
  ShowBarNumbers = 0;
  PathVariants[kPathBackgroundPicture].clear();

  Settings[si::MarqueeStepMs] = 500;
  Settings[si::TieStyle] = 1;
  Settings[si::ShowCover] = 0;
  Settings[si::AccentStrength] = 1.1f;
  Settings[si::FermataFactor] = 1.5f;
  Settings[si::AccentFactor] = 1;
  Settings[si::InsertDeleteCount] = 1;
  Settings[si::ClefAddManual] = 0;
  Settings[si::ProtectMode] = 0;
  // Each length is kept twice, in eighths and as a ratio, and the two must agree: 3 / 8 = 0.375
  // and 7 / 8 = 0.875.
  Settings[si::StaccatoLengthEighths] = 3;
  Settings[si::StaccatoLengthRatio] = 0.375f;
  Settings[si::NormalLengthEighths] = 7;
  Settings[si::NormalLengthRatio] = 0.875f;
  Settings[si::KeepSessionOptions] = 0;
  Settings[si::TieProcessPasses] = 1;
  Settings[si::LineColourChoice] = 0;
  Settings[si::OptimiseMemory] = 0;
  Settings[si::HideControlMarks] = 1;
  Settings[si::ShowRuler] = 0;
  Settings[si::AutoFlip] = 0;

  // 16777215 is 255 in all three colour parts, white; 12632256 is 192 in each, a light grey.
  MainWindowOptions.BackgroundColour = 16777215;
  MainWindowOptions.ExtensionLineColour = 12632256;

  SetDefaultVoiceSettings(116);
  SetDefaultMeterAndAccents();
  Settings[si::DialogVoice] = 0;
  // 64 is the centre position of a MIDI pan, set here for all 16 channels.
  for (int c = 0; c <= 15; ++c) Settings[si::ChannelPan + c] = 64;
}

}  // namespace lor
