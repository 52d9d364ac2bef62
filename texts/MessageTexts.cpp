#include "texts/MessageTexts.h"

#include "platform/Dialogs.h"

namespace lor {

namespace {

std::string& Title() {
  static std::string title;
  return title;
}

}  // namespace

const std::string& ProgramTitle() { return Title(); }

void ApplyMessageTexts() { FillMessageTexts(); }

void FillMessageTexts() {
  Title() = EditionProgramTitle();
  SetDefaultDialogTitle(Title());
  MessageTextSet& m = MessageTexts;
  m.MsgPrinterDriverAdvice = "即使没有打印机,我们也建议您安装一个打印机驱动,否则,程序中可能会出现打印机错误消息!";
  // What precise print says when no print target at all can be had.
  m.MsgInstallPrinterDriver = "请至少要安装一个打印机驱动程序！控制面板-》打印机和传真-》安装打印机";
  // What the printer dialog says of a page list it cannot read; the list
  // follows on the next line.
  m.MsgUnreadablePages = "无法识别所填的页码，请用逗号或空格分开各页，用“-”连接连续的页，例如：2,4 或 1-3。";
  // The reason a print job gives when the print service did not answer.
  m.MsgPrintServiceDown = "打印服务没有运行，请先启动打印服务（CUPS）再打印。";
  // Why a print queue did not take a job; the queue's name comes first.
  m.MsgPrintQueueRefuses = "这个打印队列现在拒绝接收打印作业，请先在打印机设置中让它接受作业，再打印。";
  m.MsgPrintQueueMissing = "没有这个打印队列，它可能已被删除，请另选一台打印机。";
  m.MsgPrintQueueForbidden = "打印服务不允许您向这个打印队列发送作业。";
  // Followed by the print service's own words, for a reason it gives no
  // other way.
  m.MsgPrintQueueAnswer = "打印服务没有接受这个作业，它的答复是：";
  // Said when a paused queue took the job; the queue's name comes first.
  m.MsgPrintQueuePaused = "乐谱已经送到这个打印队列，但队列已暂停：作业在队列中等待，队列恢复后才会打印。";
  m.MsgSlurSamePitch = "系统检测到所连线音符是相同音高，目前的效果为圆滑线，如果想表示音的延长请用延音线（供参考）。延音线连相同音高的音表示音的时值的累加（延长），圆滑线表示音的平滑演奏。取消请按UNDO按钮";
  m.MsgAccidentalNoNote = "您输入的升降号无法修饰正常的音符，仅作符号使用（可用于产生自己的调号），不产生演奏效果，如果要修饰音符，请微调输入的位置（如鼠标指针直接点击在虚线上），按undo取消。";
  m.MsgDotPlacement = "附点音符需要放在音符的后面一格,您这样的输入可能导致演奏不正常";
  m.MsgScreenDpi = "无法正常显示，请在 控制面板—显示—设置—字体大小 中设置字体为小字体，再启动本软件。如果是ＸＰ系统，请在控制面板的显示设置中，把ＤＰＩ设置调整到９６（也可通过鼠标右键－>属性－>设置->高级进行设置）";
  m.MsgCannotCloseNow = "现在不能关闭程序";
  m.MsgUniversalPrintHint = "请在打印预览中使用万能打印功能，万能打印适合于有背景图的打印，也适合于精密打印不正常的情况，万能打印只打印当前页，打印下一页请按“下一页”按钮后打印。";
  m.MsgNoHelpFile = "无法显示帮助目录，该工程没有相关联的帮助。";
  m.MsgRestartAfterMidiIn = "选择好MIDI输入设备后，请重新启动本程序，如果还是有问题，请重新启动电脑！";
  m.MsgRootFolder = "请不要将软件安装在根目录下,这将导致软件运行不正常。";
  m.MsgFirstRun = "欢迎第一次运行Lorvane软件，运行前，请确保安装后您已经重新启动过电脑,否则程序将严重出错,如果您已经重启（非休眠和待机），且每次运行都有此提示，请删除安装目录下的setup.tmp即可。";
  m.MsgPathHasSpace = "您的音乐文件所在目录或者文件名含有空格，超过了API函数的处理能力，请把此文件拷贝到一个不带空格的目录、或者改动文件名，按下确定终止终止此次操作。";
  m.MsgFontMissing = std::string("无法找到字体") + "如果是office下的字体建议安装office2000字库";
  m.MsgNoMidiIn = "没有ＭＩＤＩ输入设备，请到随心设置中选择ＭＩＤＩ输入设备";
  m.MsgSysInfoUnavailable = "此时系统信息无效";
  m.MsgContinueQuestion = "是否继续？";
  m.MsgProductTitle = EditionProductTitle();
  m.MsgRecoveredFile = "很高兴又见到您，上次您没有正常退出，这是我为您保留的文件。";
  m.MsgSetupDone = "初始设置完成，请重新启动本程序。";
  m.MsgNormalInstrument = "普通乐器";
  m.MsgPercussion = "打击乐器";
  m.MsgPlayStyle = "演奏方式";
  m.MsgOverwrite = "同名文件已经存在，是否需要覆盖之";
  m.MsgOverwriteTitle = "储存文件信息";
  m.MsgVoiceCountChange = std::string("所选声部数目与原曲不同 ") + "\r" + "如此设置将删除一切小节线类符号，" + "\r" +
                          "若要改变声部的数目请使用耐心转换功能" + "\r" + "您是否确实需要此功能？";
  m.MsgVoiceCountTitle = "设置警报";
  m.MsgSaveChanges = "文件已经修改，是否需要存盘?";
  m.MsgSaveChangesTitle = "保存文件信息";
  m.MsgMidiOutBusy = std::string(" MIDI设备被占用或者不存在") + "\r" + " 或者您已经启动了本系统，" + "\r" +
                     " 需要继续启动本系统吗？" + "\r" + "\r" + " 注意：继续启动系统无声，" + "\r" +
                     " 但可以用于多文件的对照。    ";
  m.MsgTempoLabel = "速度:";
  m.MsgMeterLabel = "节奏:";
  m.MsgTotalWord = "共";
  m.MsgVoicesWord = "个声部";
  m.MsgOrdinalWord = "第";
  m.MsgRowWord = "行";
  m.MsgPageWord = "页";
  m.MsgOpenTitle = "调入旧曲";
  m.MsgPictureTitle = "调入美景";
  m.MsgMidiExportTitle = "转换MIDI文件";
  m.MsgSaveAsTitle = "存 新 文 件";
  m.MsgSaveFailed = "保存文件失败,您可能保存在了只读文件上，请用鼠标右键-属性-去掉只读属性。";
  // Asked before a save would replace a file that changed on disk since
  // the window read or saved it; follows the file's path on a line of its
  // own.
  m.MsgChangedOnDisk = std::string("这个文件在本窗口调入或上次保存之后，已被其他窗口或程序改动过。") + "\r" +
                       "选“是”保留本窗口的乐曲，覆盖磁盘上的文件；" + "\r" +
                       "选“否”放弃本窗口的修改，重新调入磁盘上的文件；" + "\r" +
                       "选“取消”把本窗口的乐曲另存为其他文件，两份都保留。";
  m.MsgChangedOnDiskTitle = "文件已被改动";
  // Asked before a save would write a staff edition's score in a version
  // the staff edition cannot open; follows the file's path on a line of
  // its own.
  m.MsgStaffFileSave = std::string("这是五线谱版的乐曲文件。按本程序的格式保存后，五线谱版将不能再打开它。") + "\r" +
                       "选“是”另存为新文件，原来的文件保持不变；" + "\r" + "选“否”仍然保存到原来的文件；" + "\r" +
                       "选“取消”不保存。";
  m.MsgStaffFileSaveTitle = "五线谱版文件";
  m.MsgDefaultLyricist = "作词：";
  m.MsgDefaultComposer = "作曲：";
  m.MsgReduceRows = "是否需要减少乐曲行数？";
  m.MsgReduceRowsTitle = "减少行数";
  // Followed by the number of filled columns that the removal would drop.
  m.MsgReduceRowsContent = "将被删除的行中有内容的列数：";
}

std::vector<std::pair<const char*, const std::string*>> AllMessageTexts() {
  const MessageTextSet& m = MessageTexts;
  return {
      {"MsgPrinterDriverAdvice", &m.MsgPrinterDriverAdvice},
      {"MsgInstallPrinterDriver", &m.MsgInstallPrinterDriver},
      {"MsgUnreadablePages", &m.MsgUnreadablePages},
      {"MsgPrintServiceDown", &m.MsgPrintServiceDown},
      {"MsgPrintQueueRefuses", &m.MsgPrintQueueRefuses},
      {"MsgPrintQueueMissing", &m.MsgPrintQueueMissing},
      {"MsgPrintQueueForbidden", &m.MsgPrintQueueForbidden},
      {"MsgPrintQueueAnswer", &m.MsgPrintQueueAnswer},
      {"MsgPrintQueuePaused", &m.MsgPrintQueuePaused},
      {"MsgSlurSamePitch", &m.MsgSlurSamePitch},
      {"MsgAccidentalNoNote", &m.MsgAccidentalNoNote},
      {"MsgDotPlacement", &m.MsgDotPlacement},
      {"MsgScreenDpi", &m.MsgScreenDpi},
      {"MsgCannotCloseNow", &m.MsgCannotCloseNow},
      {"MsgUniversalPrintHint", &m.MsgUniversalPrintHint},
      {"MsgNoHelpFile", &m.MsgNoHelpFile},
      {"MsgRestartAfterMidiIn", &m.MsgRestartAfterMidiIn},
      {"MsgRootFolder", &m.MsgRootFolder},
      {"MsgFirstRun", &m.MsgFirstRun},
      {"MsgPathHasSpace", &m.MsgPathHasSpace},
      {"MsgFontMissing", &m.MsgFontMissing},
      {"MsgNoMidiIn", &m.MsgNoMidiIn},
      {"MsgSysInfoUnavailable", &m.MsgSysInfoUnavailable},
      {"MsgContinueQuestion", &m.MsgContinueQuestion},
      {"MsgProductTitle", &m.MsgProductTitle},
      {"MsgRecoveredFile", &m.MsgRecoveredFile},
      {"MsgSetupDone", &m.MsgSetupDone},
      {"MsgNormalInstrument", &m.MsgNormalInstrument},
      {"MsgPercussion", &m.MsgPercussion},
      {"MsgPlayStyle", &m.MsgPlayStyle},
      {"MsgOverwrite", &m.MsgOverwrite},
      {"MsgOverwriteTitle", &m.MsgOverwriteTitle},
      {"MsgVoiceCountChange", &m.MsgVoiceCountChange},
      {"MsgVoiceCountTitle", &m.MsgVoiceCountTitle},
      {"MsgSaveChanges", &m.MsgSaveChanges},
      {"MsgSaveChangesTitle", &m.MsgSaveChangesTitle},
      {"MsgMidiOutBusy", &m.MsgMidiOutBusy},
      {"MsgTempoLabel", &m.MsgTempoLabel},
      {"MsgMeterLabel", &m.MsgMeterLabel},
      {"MsgTotalWord", &m.MsgTotalWord},
      {"MsgVoicesWord", &m.MsgVoicesWord},
      {"MsgOrdinalWord", &m.MsgOrdinalWord},
      {"MsgRowWord", &m.MsgRowWord},
      {"MsgPageWord", &m.MsgPageWord},
      {"MsgOpenTitle", &m.MsgOpenTitle},
      {"MsgPictureTitle", &m.MsgPictureTitle},
      {"MsgMidiExportTitle", &m.MsgMidiExportTitle},
      {"MsgSaveAsTitle", &m.MsgSaveAsTitle},
      {"MsgSaveFailed", &m.MsgSaveFailed},
      {"MsgChangedOnDisk", &m.MsgChangedOnDisk},
      {"MsgChangedOnDiskTitle", &m.MsgChangedOnDiskTitle},
      {"MsgStaffFileSave", &m.MsgStaffFileSave},
      {"MsgStaffFileSaveTitle", &m.MsgStaffFileSaveTitle},
      {"MsgDefaultLyricist", &m.MsgDefaultLyricist},
      {"MsgDefaultComposer", &m.MsgDefaultComposer},
      {"MsgReduceRows", &m.MsgReduceRows},
      {"MsgReduceRowsTitle", &m.MsgReduceRowsTitle},
      {"MsgReduceRowsContent", &m.MsgReduceRowsContent},
  };
}

}  // namespace lor
