// The program-wide options and working-state array. Every subsystem reads
// and writes it by index number; the numbers are fixed because the score
// file and "rira.ini" store entries by position. Named indices live in
// lor::si; per-voice blocks are base + voice, per-channel blocks base +
// channel.
#pragma once

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "platform/Rounding.h"

namespace lor {

// Keeps options and working state as 1701 floats in one program-wide object, so a value written
// through an index in one subsystem is what the next reader of that index sees. Code with fixed
// indices takes the constants of lor::si and goes through operator[], which does no check; indices
// worked out at run time go through at() or are tested with Valid() first. Int() turns a stored
// float into a whole number for use as an index or count. Nothing here locks or reports a change,
// so a reader that must notice one has to look at the value again.
class SettingsArray {
 public:
  // The last index itself, not a size: the storage has kLast + 1 = 1701 elements. It must stay
  // above the highest index used below, since operator[] would otherwise run past the array
  // unnoticed.
  static constexpr int kLast = 1700;  // valid indices 0..kLast

  // Unchecked access for the many hot paths that use fixed indices.
  float& operator[](int i) { return values_[i]; }
  // Gives a copy, so a const reader cannot change the entry. As in the writable form, an index
  // outside 0..kLast is undefined behaviour, not an exception.
  float operator[](int i) const { return values_[i]; }

  // Checked access for indices computed at run time (from files, dialogs).
  float& at(int i) {
    // Tested before the array is touched: -1 and 1701 throw, 0 and 1700 pass, and a refused index
    // leaves every entry as it was.
    if (!Valid(i)) throw std::out_of_range("Settings index");
    // The reference stays good as long as the array object lives, because the storage never moves.
    // Only the index is checked: a value assigned through it may be anything a float holds.
    return values_[i];
  }
  // Returns the value as it is now; unlike the reference from the writable form, it does not
  // follow later writes.
  float at(int i) const {
    if (!Valid(i)) throw std::out_of_range("Settings index");
    return values_[i];
  }
  // Both ends count as valid. Being static and constexpr, it can test an index without the array,
  // for callers that would rather skip a bad one than catch an exception.
  static constexpr bool Valid(int i) { return i >= 0 && i <= kLast; }

  // The value as a whole number, rounded half to even as every index or
  // count taken from the array is.
  std::int32_t Int(int i) const { return RoundHalfEven(values_[i]); }

  // Menu toggles store |v - 1|: 1 becomes 0, 0 becomes 1.
  void Toggle(int i) { values_[i] = std::fabs(values_[i] - 1.0f); }

  // Both ends are included, and neither is checked: Clear(203, 205) empties three entries. When
  // `from` is above `to`, nothing happens.
  void Clear(int from, int to) {
    for (int i = from; i <= to; ++i) values_[i] = 0.0f;
  }
  // Takes its bounds as Clear does. For a block of n entries the last index is base + n - 1;
  // passing base + n would also overwrite the entry after the block.
  void Fill(int from, int to, float v) {
    for (int i = from; i <= to; ++i) values_[i] = v;
  }

 private:
  // Every entry starts at 0. A float holds whole numbers exactly only up to 16777216, so a counter
  // kept here stops growing by ones at that point.
  float values_[kLast + 1] = {};
};

// An inline variable, so all sources that include this header share one array. Its zeros are in
// place before any start-up code runs, so initialisers elsewhere may use it.
inline SettingsArray Settings;

// Named indices into Settings. A range name is its first index.
namespace si {
inline constexpr int JukeboxListVariant = 2;
inline constexpr int JukeboxPage = 3;
inline constexpr int KeyboardLayout = 6;
inline constexpr int CheckpointCount = 8;
inline constexpr int LastPcKeyCode = 10;
inline constexpr int KeyboardProgram = 11;
inline constexpr int KeyboardSoundMode = 13;
inline constexpr int MouseX = 23;
inline constexpr int MouseY = 24;
inline constexpr int CursorSpriteErased = 25;
inline constexpr int CursorBackgroundSaved = 26;
inline constexpr int MouseMoveCount = 28;
inline constexpr int CursorCell = 34; // 34..36
inline constexpr int CursorBoxHalfSize = 40; // 40..41
inline constexpr int MouseButtonHeld = 50;
inline constexpr int MousePressPending = 55;
inline constexpr int FirstShownRow = 61;
// The grid and the per-row tables reach LastRow + 16, so kMaxLastRow limits it to 3000 - 16 =
// 2984.
inline constexpr int LastRow = 62;
inline constexpr int SavedCursorId = 200;
inline constexpr int CopyMode = 202;
inline constexpr int CopyEnd = 203; // 203..205
inline constexpr int CopyStart = 213; // 213..215
inline constexpr int PasteMode = 217;
inline constexpr int PasteTarget = 218; // 218..221
inline constexpr int ClipboardExtent = 227;
inline constexpr int HeaderReserved = 229;
inline constexpr int TupletMode = 230;
inline constexpr int JukeboxSongButton = 231;
inline constexpr int JukeboxSongOpen = 232;
inline constexpr int RecordingEventCount = 233;
inline constexpr int RecordingMessageCount = 234;
inline constexpr int SlurMode = 235;
inline constexpr int VoltaMode = 236;
inline constexpr int HairpinMode = 237;
inline constexpr int Tempo = 299;
inline constexpr int JukeboxToggle = 300;
inline constexpr int BeatAccent = 320; // 320..336
inline constexpr int KeepSessionOptions = 351;
inline constexpr int ExtraLines = 354;
// Voice v is at 360 + v. Only 20 entries lie before OctaveBase at 380, so voice 19 is the last
// with an entry of its own.
inline constexpr int VoiceProgram = 360; // + voice
inline constexpr int OctaveBase = 380;
inline constexpr int KeyboardHighlightKey = 381;
inline constexpr int KeyboardKeyHeld = 382;
inline constexpr int KeyboardOctave = 383;
inline constexpr int KeyTonic = 384;
inline constexpr int AccentFactor = 400;
inline constexpr int OctaveTransposition = 408;
inline constexpr int MeterNumerator = 412;
inline constexpr int MeterDenominator = 413;
// Rows are numbered system * VoiceCount + voice: with 4 voices, voice 3 of system 2 is row 11.
// Changing the count alone therefore makes existing rows stand for other voices.
inline constexpr int VoiceCount = 451;
inline constexpr int VoiceRowState = 453;
inline constexpr int BarCarry = 454;
inline constexpr int TipLabelPos = 455; // 455..456
inline constexpr int AuditionBusy = 461;
inline constexpr int SegnoState = 465;
inline constexpr int ConvertTargetVoice = 468;
inline constexpr int ConvertVoiceCount = 473;
inline constexpr int PlayBreakRequest = 500;
inline constexpr int KeyLearnMode = 600;
inline constexpr int KeyLearnIndex = 601;
inline constexpr int KeyMap = 602; // 602..652
inline constexpr int UndoRingState = 660; // 660..665
inline constexpr int UndoPos = 666;
inline constexpr int RedoPos = 667;
inline constexpr int PlayCursorState = 670;
inline constexpr int DialogVoice = 671;
inline constexpr int VoiceIsDrum = 700; // + voice
inline constexpr int VoiceDrumKey = 740; // + voice
inline constexpr int AccentStrength = 782;
inline constexpr int FermataFactor = 783;
inline constexpr int ConvertPosition = 785;
inline constexpr int JukeboxSceneryOnly = 786;
inline constexpr int JukeboxKeyTally = 787;
// The three names that follow are the single entries of this range, not further storage: clearing
// the range also clears KeyboardReplayOn.
inline constexpr int RecordingState = 788; // 788..790
inline constexpr int RecordedKeyBlocks = 788;
inline constexpr int RecordedMessageBlocks = 789;
inline constexpr int KeyboardReplayOn = 790;
inline constexpr int SignboardSpeed = 791;
inline constexpr int JukeboxSceneryState = 792;
inline constexpr int ScoreModified = 793;
inline constexpr int KeyboardVolume = 795;
inline constexpr int KeyboardTempo = 796;
inline constexpr int AccompDrumNote = 797;
inline constexpr int AccompSoundToggle = 799;
inline constexpr int AccompState = 880; // 880..883
inline constexpr int AccompPreviousBeat = 880;
inline constexpr int AccompCurrentBeat = 881;
inline constexpr int KeyboardSettingsUnsaved = 882; // 1: "保 存 设 置" unticked
inline constexpr int AccompAccentsOff = 883;     // 1: played notes always take beat 1
// Metre 3, beat 2 is at 884 + 12 + 2 = 898. Each metre has four places, so a beat 5 would land on
// beat 1 of the next metre. Metre 4, beat 4 ends at 904, and 905 is the entry named
// AccentEditorMetre.
inline constexpr int AccentTable = 885; // 885..905; metre m, beat b at 884 + 4m + b
inline constexpr int AccentEditorMetre = 905;
inline constexpr int KeyboardVelocityFactor = 907;
// Entries 910..912 have their own names below, so writing the range as a block sets row, slot and
// column too.
inline constexpr int ConvertPick = 909; // 909..912
inline constexpr int ConvertPickRow = 910;
inline constexpr int ConvertPickSlot = 911;
inline constexpr int ConvertPickColumn = 912;
inline constexpr int ConvertPickMode = 913;
inline constexpr int MetronomeOff = 915;
inline constexpr int ConvertGrid = 916;
inline constexpr int JukeboxPlaying = 917;
inline constexpr int JukeboxBlink = 918;
inline constexpr int JukeboxLitButton = 920;
inline constexpr int HideControlMarks = 922;
inline constexpr int NormalLengthEighths = 923;
inline constexpr int NormalLengthRatio = 924;
inline constexpr int StaccatoLengthEighths = 925;
inline constexpr int StaccatoLengthRatio = 926;
inline constexpr int FineTuneTarget = 927;
inline constexpr int ClefAddManual = 928;
inline constexpr int ProtectMode = 929;
inline constexpr int InsertDeleteCount = 930;
inline constexpr int ArcStartSlot = 933;
inline constexpr int PointerScreenPos = 935; // 935..936
inline constexpr int ArcStartRow = 937;
inline constexpr int ArcStartColumn = 938;
inline constexpr int TieMode = 939;
inline constexpr int VoiceVolume = 940; // + voice
inline constexpr int CopyVoiceScope = 968;
inline constexpr int PlayStartRequested = 969;
inline constexpr int CheckpointRequest = 970;
inline constexpr int PlayedLineCount = 973;
inline constexpr int CheckpointSlot = 975;
inline constexpr int ReplayRequest = 977;
inline constexpr int PlaySession = 978;
inline constexpr int PlayClockAtRound = 979;
inline constexpr int FollowPlayback = 980;
inline constexpr int PlayControl = 981;
inline constexpr int EditScopeModes = 983; // 983..990
inline constexpr int JukeboxDiscMode = 995;
inline constexpr int JukeboxDisc = 996;
inline constexpr int AccompMeter = 998;
inline constexpr int AccompBeat = 999;
inline constexpr int PopupShown = 1001;
inline constexpr int PlayStatus = 1002;
inline constexpr int AuditionOff = 1003;
inline constexpr int BlockMarked = 1004;
inline constexpr int PureNotes = 1005;
inline constexpr int ShowRuler = 1006;
inline constexpr int AutoFlip = 1007;
inline constexpr int LeftButtonDown = 1008;
inline constexpr int ManualGroupMode = 1012;
inline constexpr int GroupRange = 1013; // 1013..1018
inline constexpr int TieProcessPasses = 1019;
inline constexpr int LineColourChoice = 1020;
inline constexpr int OptimiseMemory = 1021;
inline constexpr int Exiting = 1022;
inline constexpr int ShowCover = 1023;
inline constexpr int MarqueeWindow = 1024; // 1024..1025
inline constexpr int TipIndex = 1026;
inline constexpr int TipLength = 1027;
inline constexpr int MarqueeStepMs = 1028;
inline constexpr int LiveInputActive = 1029;
inline constexpr int TieStyle = 1030;
inline constexpr int LineToolMode = 1031;
inline constexpr int CommandIssued = 1032;
inline constexpr int AuditionPitch = 1033;
inline constexpr int RememberedButtons = 1034; // 1034..1037
inline constexpr int KeyboardPan = 1064;
// Channels 0..15 take 1070..1085. A channel 16 would already be PendingPan of voice 0.
inline constexpr int ChannelPan = 1070; // + channel
inline constexpr int PendingPan = 1086; // + voice
inline constexpr int CheckpointInterval = 1105;
inline constexpr int PageSwitch = 1108;
inline constexpr int JukeboxMidiReset = 1109;
inline constexpr int OctaveMode = 1110;
inline constexpr int DurationLineMode = 1112;
inline constexpr int KeyOffsetPlus2 = 1117;
inline constexpr int ConvertKeyFromDialog = 1118;
inline constexpr int ProcessLyrics = 1119;
inline constexpr int PrintingFlag = 1121;
inline constexpr int LyricBoxesDirty = 1123;
inline constexpr int NewsPresent = 1125;
inline constexpr int ShowDurationCheck = 1126;
inline constexpr int SessionRunning = 1127;
inline constexpr int AutosaveTick = 1128;
inline constexpr int SafetyOff = 1129;
inline constexpr int ScrollByVoices = 1130;
inline constexpr int BeautifyScore = 1131;
inline constexpr int PrintTitleFooter = 1132;
inline constexpr int UndoOnDelete = 1134;
inline constexpr int BarsPerLine = 1136;
inline constexpr int BarCounter = 1137;
inline constexpr int ModeTwoBeyondBar = 1138;
inline constexpr int PlayFromButton = 1141;
inline constexpr int GraceTargetCell = 1146; // 1146..1147
// Voice 20 is at 1168; the block has to end before KeyboardWindowActive at 1170.
inline constexpr int VoiceRowDefault = 1148; // + voice
inline constexpr int KeyboardWindowActive = 1170;
inline constexpr int PcKeyboardEntry = 1172;
inline constexpr int MidiKeyboardEntry = 1173;
inline constexpr int StackIntoChords = 1174;
inline constexpr int PreviewPage = 1176;
// LoadedLayoutValues uses the same numbers, 1180..1221, for a separate table: writing an entry
// here does not change the one there.
inline constexpr int LayoutOptions = 1180; // 1180..1192
inline constexpr int LyricOffset = 1194; // 1194..1195
inline constexpr int TitleOffset = 1196; // 1196..1197
inline constexpr int PageOffset = 1198; // 1198..1199
inline constexpr int LineSpacingAdjust = 1200;
inline constexpr int NoteSpacing = 1201;
inline constexpr int NoteSpacingFine = 1202;
inline constexpr int ExtensionLineSpacing = 1203;
inline constexpr int RowsPerPage = 1204;
inline constexpr int PaperKind = 1211;
inline constexpr int LayoutDialogLoading = 1221;
inline constexpr int RelayoutRequest = 1222;
inline constexpr int LyricEntry = 1223;
inline constexpr int NoteSpacingMode = 1224;
inline constexpr int PointerStatusShown = 1225;
// Three entries; a fourth would overwrite BarlinesJoined at 1229.
inline constexpr int RepeatPassCount = 1226; // 1226..1228
inline constexpr int BarlinesJoined = 1229;
inline constexpr int HideMeterChanges = 1231;
inline constexpr int SlideToPick = 1233;
inline constexpr int LineSettingsMode = 1237;
inline constexpr int PaletteOpen = 1238; // 1238..1242
inline constexpr int InsertMode = 1246;
inline constexpr int AutoGroupOff = 1247;
inline constexpr int InputLocked = 1248;
inline constexpr int WesternPalette = 1249;
// The tool number has to stay below 350, since 1250 + 350 is AutoBarCheckOff.
inline constexpr int CurveToolState = 1250; // + tool
inline constexpr int AutoBarCheckOff = 1600;
inline constexpr int AutoLineTypeCheck = 1601;
}  // namespace si

}  // namespace lor
