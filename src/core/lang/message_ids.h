#pragma once
// Every message id the program looks up in its language files, by what the
// text is for. Window code uses these names, never bare numbers; the registry
// (message_registry.h) lists them all for the language-file check.
// Ids 9066..9199 are reserved for newer messages.

namespace krv::msg {

// Message boxes and the common button captions.
// Followed by " (*.dat)|*.dat" in the file dialogs.
inline constexpr int CodeplugFileFilter = 9001;
inline constexpr int FileReadError = 9002;
inline constexpr int PortOpenError = 9003;
inline constexpr int ConfirmRead = 9004;
inline constexpr int ConfirmWrite = 9005;
inline constexpr int ConfirmSaveChanges = 9006;
// Follows the quoted file name, so it starts with punctuation, not a blank.
inline constexpr int ConfirmSaveToFile = 9007;
inline constexpr int CommunicationFailed = 9008;
inline constexpr int ReadFinished = 9009;
inline constexpr int WriteFinished = 9010;
// First line; the program adds the two model names below it.
inline constexpr int ModelMismatch = 9012;
inline constexpr int ConfirmModelChange = 9016;
inline constexpr int CommonOk = 9017;
inline constexpr int CommonCancel = 9018;
inline constexpr int ModelChangeTitle = 9019;
inline constexpr int FrequencyOutOfBand = 9021;
inline constexpr int CommonClose = 9023;
inline constexpr int CommonHelp = 9025;
inline constexpr int ConfirmNewCodeplug = 9026;
inline constexpr int WriteRefusedOptionBit3 = 9031;
inline constexpr int WriteRefusedOptionBit2 = 9032;
inline constexpr int VersionLabelFirmware = 9060;
inline constexpr int VersionLabelProgram = 9061;
// Opens the version question; the version labels and versions follow.
inline constexpr int VersionMismatchQuestion = 9062;
inline constexpr int NoProgramForVersion = 9063;
inline constexpr int VersionLabelFile = 9064;
inline constexpr int InvalidVersionTag = 9065;

// Newer messages, in ranges by subject; the ranges say what is still free.
inline constexpr int ProgramVersionMissing = 9066;
inline constexpr int WriteValuesOutOfRange = 9067;
inline constexpr int PortPermissionDenied = 9068;
inline constexpr int PortBusy = 9069;
inline constexpr int PortNotFound = 9070;
inline constexpr int TransferRunning = 9071;
inline constexpr int JsonFieldError = 9072;
inline constexpr int PortDevicePathLabel = 9073;
inline constexpr int RadioNoAnswer = 9074;
// Captions of the message box buttons beside OK and Cancel.
inline constexpr int CommonYes = 9075;
inline constexpr int CommonNo = 9076;
inline constexpr int CommonRetry = 9077;
// Status bar during a transfer: %1 the block in progress, %2 the blocks in all.
inline constexpr int TransferProgress = 9078;
// The tool's channel copy: %1 the channel without an entry.
inline constexpr int ChannelNothingToCopy = 9079;

// Files, ports and versions named plainly.
// %1 a port number that names no device.
inline constexpr int PortNumberOutOfRange = 9170;
// %1 a path that is not a serial device.
inline constexpr int PortNotSerialDevice = 9171;
// %1 the file, %2 the version it belongs to, %3 this program's version.
inline constexpr int FileOfOtherVersion = 9172;
// %1 the template that was not used.
inline constexpr int TemplateOfOtherVersion = 9173;

// A channel value the tool refuses because no editor could give it.
// %1 the channel, %2 the field, %3 the value, %4 what the editors offer ("0-2", "Off, -, +").
inline constexpr int ChannelValueNotOffered = 9174;
// %1 the channel, %2 the name given, %3 the most characters the name boxes take.
inline constexpr int ChannelNameNotOffered = 9175;
// %1 the channel, %2 the ID code given, %3 the most characters the channel takes.
inline constexpr int ChannelIdCodeNotOffered = 9176;
// %1 the channel, %2 the field, %3 the text that is no frequency.
inline constexpr int ChannelValueNotAFrequency = 9177;
// %1 the channel without an entry, %2 the field.
inline constexpr int ChannelValueWithoutChannel = 9178;
// %1 the channel, %2 the field, %3 the band whose fixed plan keeps it.
inline constexpr int ChannelFieldOfFixedPlan = 9179;

// The codeplug check (feature editors): %1 where ("OptFeat.BatterySave"),
// %2 the stored value, %3 the value the editor stores, %4 the item it shows.
inline constexpr int CheckNotAChoice = 9090;
inline constexpr int CheckNotAStep = 9091;
inline constexpr int CheckNoSuchChannel = 9092;
inline constexpr int CheckNoSuchPreset = 9093;
inline constexpr int CheckShownOnly = 9094;
inline constexpr int CheckKeyNotOffered = 9095;
inline constexpr int CheckScanKeyScanOff = 9096;
inline constexpr int CheckChannelLockUnused = 9097;
inline constexpr int CheckRewritten = 9098;
// %2 the channel number.
inline constexpr int CheckChannelOutsidePlan = 9099;
inline constexpr int CheckBusyLockNeedsTone = 9100;
inline constexpr int CheckWorkModeNoList = 9101;
// 9102 and 9103: the alert window's alarm-mode items (AlarmModeFirstItem,
// AlarmModeSecondItem, with the alert window's ids).
inline constexpr int CheckNothingFound = 9104;
// Feature windows (9105..9119).
// The undo step of the corrections a feature window makes when it opens:
// %1 is the window's caption.
inline constexpr int FeatureCorrectionsStep = 9105;
// The codeplug check in the program: the Edit menu's item, its window, and
// the question before a write. %1 of CheckFoundCount and CheckMoreFindings
// is a count.
inline constexpr int MenuCheckCodeplug = 9106;
inline constexpr int CheckWindowTitle = 9107;
inline constexpr int CheckColumnField = 9108;
inline constexpr int CheckColumnStored = 9109;
inline constexpr int CheckColumnEditor = 9110;
inline constexpr int CheckColumnFinding = 9111;
inline constexpr int CheckCorrectAllButton = 9112;
inline constexpr int CheckCorrectAllStep = 9113;
inline constexpr int CheckFoundCount = 9114;
inline constexpr int CheckBeforeWrite = 9115;
inline constexpr int CheckBeforeWriteChoice = 9116;
inline constexpr int CheckMoreFindings = 9117;
inline constexpr int CheckWriteAnyway = 9118;
inline constexpr int CheckCorrectFirst = 9119;

// Undo and redo: the Edit menu's items with the step's name (%1), and the
// names of the steps the channel windows make (%1 the channel number).
inline constexpr int UndoStep = 9082;
inline constexpr int RedoStep = 9083;
inline constexpr int StepEditChannel = 9084;
inline constexpr int StepCutChannel = 9085;
inline constexpr int StepPasteChannel = 9086;
inline constexpr int StepInsertChannel = 9087;
inline constexpr int StepDeleteChannel = 9088;
// View menu: the channel grid shows every column instead of the narrow list.
inline constexpr int MenuViewAllChannelColumns = 9089;

// Batch set-up: the name of its undo step, and the tool's refusal on a band
// whose channels are a fixed plan (%1 the band).
inline constexpr int StepBatchSetUp = 9120;
inline constexpr int BatchFixedPlanRefused = 9121;
// Channel lists in CSV files and the desktop's file habits. The first
// argument of the CSV messages is always the line.
// %2 the column, %3 its name, %4 the value.
inline constexpr int CsvValueRefused = 9160;
// %2 the column, %3 the channel number, %4 the band's highest channel.
inline constexpr int CsvChannelNumberRefused = 9161;
// %2 the column, %3 the column name that is unknown, repeated or missing.
inline constexpr int CsvHeaderRefused = 9162;
// %2 the column whose quote is not closed or is followed by more text.
inline constexpr int CsvQuoteRefused = 9163;
inline constexpr int CsvNoUsableChannel = 9164;
// Warning: %2 the column, %3 its name, %4 the value asked for, %5 the value taken.
inline constexpr int CsvValueChanged = 9165;
// Warning: %2 the column, %3 its name, %4 the value this radio cannot use.
inline constexpr int CsvRowSkipped = 9166;
inline constexpr int MenuFileExportChannels = 9167;
inline constexpr int MenuFileImportChannels = 9168;
inline constexpr int MenuFileRecentFiles = 9169;
// Factory tools: %1 the file.
inline constexpr int TestDataSaveFailed = 9130;
inline constexpr int RomSaveFailed = 9131;
inline constexpr int TestDataNotAnswered = 9132;
// Safe transfers.
inline constexpr int TransferCancelled = 9140;
// Closing the main window while a transfer runs: Yes cancels it and closes.
inline constexpr int ConfirmCancelTransfer = 9141;
// The caption of the button that cancels a running transfer.
inline constexpr int CancelTransferButton = 9142;
// %1 the trace file.
inline constexpr int TraceFileError = 9143;
// Settings menu: the serial trace file, chosen or switched off.
inline constexpr int MenuSerialTrace = 9144;
// After the port's own message when it failed in the middle of writing blocks.
inline constexpr int WriteInterrupted = 9145;
// The password window's caption when a transfer asks for it.
inline constexpr int PasswordAskedByRadio = 9146;
// A write with its safeguards. %1 the first differing address, %2 the count.
inline constexpr int VerifyMismatch = 9147;
// The write went through but the radio could not be read back.
inline constexpr int VerifyReadFailed = 9148;
// Lines below WriteFinished: the check passed; %1 where the copy is kept.
inline constexpr int WriteVerified = 9149;
inline constexpr int CopyKeptIn = 9150;
// The copy of the radio could not be read, or not saved (%1 the file).
inline constexpr int CopyReadFailed = 9151;
inline constexpr int CopySaveFailed = 9152;
// Settings menu: the safeguards of a write, each a check item.
inline constexpr int MenuVerifyAfterWrite = 9153;
inline constexpr int MenuKeepCopyBeforeWriting = 9154;
// %1 the file that would be both the codeplug written and the radio's copy.
inline constexpr int CopyOverCodeplug = 9155;
// The write went through and the check after it was cancelled.
inline constexpr int WriteNotVerified = 9156;

// Main window menu items.
inline constexpr int MenuFile = 10000;
inline constexpr int MenuFileNew = 10001;
inline constexpr int MenuFileOpen = 10002;
inline constexpr int MenuFileSave = 10003;
inline constexpr int MenuFileSaveAs = 10004;
inline constexpr int MenuFilePrint = 10005;
inline constexpr int MenuFileExit = 10006;
inline constexpr int MenuModel = 10100;
inline constexpr int MenuModelInfo = 10101;
inline constexpr int MenuEdit = 10200;
inline constexpr int MenuChannelInfo = 10201;
inline constexpr int MenuOptFeature = 10202;
inline constexpr int MenuRadioFre = 10203;
inline constexpr int MenuDtmf = 10204;
inline constexpr int MenuTestFre = 10205;
inline constexpr int MenuEmbeddedMsg = 10206;
inline constexpr int MenuLocalInfo = 10207;
inline constexpr int MenuKey = 10208;
inline constexpr int MenuScan = 10209;
inline constexpr int MenuAlert = 10210;
inline constexpr int MenuChBatch = 10211;
inline constexpr int MenuTestData = 10212;
inline constexpr int MenuProgram = 10300;
inline constexpr int MenuReadFromRadio = 10301;
inline constexpr int MenuWriteToRadio = 10302;
inline constexpr int MenuProPassword = 10303;
inline constexpr int MenuSet = 10400;
inline constexpr int MenuComm = 10401;
inline constexpr int MenuLanguage = 10402;
inline constexpr int MenuInit = 10403;
inline constexpr int MenuView = 10500;
inline constexpr int MenuTreeView = 10501;
inline constexpr int MenuViewToolbar = 10502;
inline constexpr int MenuViewStatusBar = 10503;
inline constexpr int MenuWindow = 10600;
inline constexpr int MenuWindowCascade = 10601;
inline constexpr int MenuCloseAll = 10602;
inline constexpr int MenuHelp = 10700;
inline constexpr int MenuHelpTopic = 10701;
inline constexpr int MenuHelpAbout = 10702;
inline constexpr int MenuChEdit = 10800;
inline constexpr int MenuChCut = 10801;
inline constexpr int MenuChCopy = 10802;
inline constexpr int MenuChPaste = 10803;
inline constexpr int MenuChInsert = 10804;
inline constexpr int MenuChDelete = 10805;
inline constexpr int MenuChMoveUp = 10806;
inline constexpr int MenuChMoveDown = 10807;
inline constexpr int MenuChHabits = 10808;

// Main window toolbar tips.
inline constexpr int TipNewFile = 11000;
inline constexpr int TipOpenFile = 11001;
inline constexpr int TipSaveFile = 11002;
inline constexpr int TipPrint = 11003;
inline constexpr int TipReadRadio = 11004;
inline constexpr int TipCommSet = 11005;
inline constexpr int TipWriteRadio = 11006;
inline constexpr int TipAbout = 11007;
inline constexpr int TipChCut = 11010;
inline constexpr int TipChCopy = 11011;
inline constexpr int TipChPaste = 11012;
inline constexpr int TipChInsert = 11013;
inline constexpr int TipChDelete = 11014;
inline constexpr int TipChMoveUp = 11015;
inline constexpr int TipChMoveDown = 11016;

// Application title, main window title, status bar and tree.
inline constexpr int AppTitle = 12000;
inline constexpr int TreeOptFeatures = 12002;
inline constexpr int TreeFmRadio = 12003;
// Followed directly by the port number.
inline constexpr int StatusPortPrefix = 12008;
// Starts the main window title, before "[model:band][title:file]".
inline constexpr int MainTitlePrefix = 12009;
inline constexpr int TreeKeys = 12010;

// Model window.
inline constexpr int ModelWindowTitle = 13000;
inline constexpr int ModelListLabel = 13001;
inline constexpr int BandListLabel = 13002;

// Channel grid.
inline constexpr int GridHeaderChannel = 14001;
inline constexpr int GridHeaderRxFreq = 14002;
inline constexpr int GridHeaderTxFreq = 14003;
inline constexpr int GridHeaderName = 14004;
inline constexpr int GridHeaderRxTone = 14005;
inline constexpr int GridHeaderTxTone = 14006;
inline constexpr int GridHeaderTxPower = 14007;
inline constexpr int GridHeaderScanSkip = 14008;
inline constexpr int GridHeaderOptSignal = 14009;
inline constexpr int GridHeaderBandwidth = 14010;
inline constexpr int GridHeaderEdit = 14011;
// Followed by a blank, the row number and "]".
inline constexpr int GridTitlePrefix = 14012;
// First item of the tone, signalling and call-memory lists.
inline constexpr int ChannelListOff = 14013;
inline constexpr int GridPowerLow = 14014;
inline constexpr int GridPowerMiddle = 14015;
inline constexpr int GridPowerHigh = 14016;
inline constexpr int GridScanIncluded = 14017;
inline constexpr int GridScanSkipped = 14018;
inline constexpr int GridOptSignalOn = 14019;
inline constexpr int GridBandwidthWide = 14020;
inline constexpr int GridBandwidthMiddle = 14021;
inline constexpr int GridBandwidthNarrow = 14022;
inline constexpr int GridEditButton = 14023;
inline constexpr int GridHeaderOffset = 14100;

// Channel edit window.
inline constexpr int ChannelEditTitle = 15000;
inline constexpr int EditLabelChannel = 15001;
inline constexpr int EditLabelRxFreq = 15002;
inline constexpr int EditLabelTxFreq = 15003;
inline constexpr int EditLabelName = 15004;
inline constexpr int EditLabelRxTone = 15005;
inline constexpr int EditLabelTxTone = 15006;
inline constexpr int EditLabelTxPower = 15007;
inline constexpr int EditLabelOptSignal = 15008;
inline constexpr int EditLabelPttId = 15009;
inline constexpr int EditLabelBandwidth = 15010;
inline constexpr int EditLabelBusyLock = 15011;
inline constexpr int EditLabelReverseMode = 15012;
inline constexpr int EditLabelAutoDialMemory = 15013;
inline constexpr int EditCheckScanSkip = 15014;
inline constexpr int EditCheckScramble = 15015;
inline constexpr int EditCheckTxInhibit = 15016;
inline constexpr int EditCheckTalkaround = 15017;
inline constexpr int EditCheckReverse = 15018;
inline constexpr int EditCheckWhisper = 15019;
inline constexpr int EditCheckCompander = 15020;
inline constexpr int EditLabelIdCode = 15021;
inline constexpr int EditLabelSignalRelation = 15022;
inline constexpr int EditOff = 15030;
inline constexpr int BusyLockCarrier = 15031;
inline constexpr int BusyLockTone = 15032;
inline constexpr int BusyLockCarrierAndTone = 15033;
inline constexpr int ReverseModeReverse = 15034;
inline constexpr int ReverseModeTalkaround = 15035;
inline constexpr int PttIdBegin = 15037;
inline constexpr int PttIdEnd = 15038;
inline constexpr int PttIdBeginAndEnd = 15039;
inline constexpr int EditBandwidthWide = 15040;
inline constexpr int EditBandwidthMiddle = 15041;
inline constexpr int EditBandwidthNarrow = 15042;
inline constexpr int EditOptSignalOn = 15043;
inline constexpr int EditPowerLow = 15044;
inline constexpr int EditPowerMiddle = 15045;
inline constexpr int EditPowerHigh = 15046;
inline constexpr int SignalRelationAnd = 15050;
inline constexpr int SignalRelationOr = 15051;
inline constexpr int EditLabelOffset = 15100;

// Optional features window.
inline constexpr int OptFeaturesTitle = 16000;
// The label of the list with control id n is OptLabelBase + n.
inline constexpr int OptLabelBase = 16001;
inline constexpr int OptLabelCount = 29;
// The caption of check box n (0..7) is OptCheckBase + n; box 8 has OptVoxEnableCheck.
inline constexpr int OptCheckBase = 16030;
inline constexpr int OptCheckCount = 8;
// Shares its id with check box 5, which the window does not have.
inline constexpr int OptFmRadioLabel = 16035;
inline constexpr int OptPowerOnTextLabel = 16039;
inline constexpr int OptDisplayFrequency = 16040;
inline constexpr int OptDisplayChannelNumber = 16041;
inline constexpr int OptDisplayChannelName = 16042;
inline constexpr int OptColourBlue = 16043;
inline constexpr int OptColourOrange = 16044;
inline constexpr int OptColourPurple = 16045;
inline constexpr int OptOff = 16046;
inline constexpr int OptOn = 16047;
inline constexpr int OptAuto = 16048;
inline constexpr int OptBatterySave1To1 = 16049;
inline constexpr int OptBatterySave1To2 = 16050;
inline constexpr int OptBatterySave1To4 = 16051;
inline constexpr int OptTailPhase120 = 16054;
inline constexpr int OptTailPhase180 = 16055;
inline constexpr int OptVoicePromptOff = 16056;
inline constexpr int OptVoicePromptChinese = 16057;
inline constexpr int OptVoicePromptEnglish = 16058;
inline constexpr int OptPowerOnDefaultScreen = 16059;
inline constexpr int OptPowerOnShowText = 16060;
inline constexpr int OptPowerOnBatteryVoltage = 16061;
inline constexpr int OptUhfFrequencyMode = 16062;
inline constexpr int OptUhfChannelMode = 16063;
inline constexpr int OptFmFrequencyMode = 16064;
inline constexpr int OptFmPresetMode = 16065;
inline constexpr int OptScanModeTime = 16066;
inline constexpr int OptScanModeCarrier = 16067;
inline constexpr int OptScanModeSearch = 16068;
inline constexpr int OptScramblerFreqBase = 16069;
inline constexpr int OptScramblerFreqCount = 4;
inline constexpr int OptScanPause5s = 16073;
inline constexpr int OptScanPause10s = 16074;
inline constexpr int OptScanPause15s = 16075;
inline constexpr int OptChannelUnlocked = 16200;
inline constexpr int OptChannelLocked = 16201;
inline constexpr int OptTailOff = 16300;
inline constexpr int OptTail55Hz = 16301;
inline constexpr int OptVoxEnableCheck = 16400;
inline constexpr int OptDirectChannel1Label = 16501;
inline constexpr int OptDirectChannel2Label = 16502;

// FM preset window.
inline constexpr int FmRadioTitle = 17000;
inline constexpr int FmHeaderPreset = 17001;
inline constexpr int FmHeaderFrequency = 17002;

// DTMF window.
inline constexpr int DtmfTitle = 18000;
inline constexpr int DtmfTabBasic = 18002;
inline constexpr int DtmfTabSignalling = 18003;
inline constexpr int DtmfTabAutoDial = 18004;
inline constexpr int DtmfLabelRate = 18005;
inline constexpr int DtmfLabelFirstDigitTime = 18006;
inline constexpr int DtmfLabelFirstDigitDelay = 18007;
inline constexpr int DtmfLabelStarHashTime = 18008;
inline constexpr int DtmfLabelDKey = 18009;
inline constexpr int DtmfLabelSignalMode = 18010;
inline constexpr int DtmfLabelCallAlert = 18011;
inline constexpr int DtmfLabelAutoAnswer = 18012;
inline constexpr int DtmfLabelMiddleCode = 18013;
inline constexpr int DtmfLabelGroupCode = 18014;
inline constexpr int DtmfLabelAutoResetTime = 18015;
inline constexpr int DtmfLabelPttIdBegin = 18016;
inline constexpr int DtmfLabelPttIdEnd = 18017;
inline constexpr int DtmfLabelStunCode = 18018;
inline constexpr int DtmfLabelKillCode = 18019;
inline constexpr int DtmfCheckSideTone = 18030;
inline constexpr int DtmfDKeyOff = 18040;
inline constexpr int DtmfSignalModeNormal = 18041;
inline constexpr int DtmfSignalModeSeparator = 18042;
inline constexpr int DtmfOff = 18043;
inline constexpr int DtmfCallAlertRing = 18044;
inline constexpr int DtmfCallAlertRingAndAnswer = 18045;
inline constexpr int DtmfAnswerTone = 18046;
inline constexpr int DtmfAnswerOwnId = 18047;
inline constexpr int DtmfAnswerToneAndOwnId = 18048;

// Embedded message window.
inline constexpr int EmbMsgTitle = 20000;

// Radio information window.
inline constexpr int RadioInfoTitle = 21000;
inline constexpr int RadioInfoDealerFrame = 21001;
inline constexpr int RadioInfoSalesAreaCode = 21002;
inline constexpr int RadioInfoLotNumber = 21003;
inline constexpr int RadioInfoCustomerCode = 21004;
inline constexpr int RadioInfoModel = 21005;
inline constexpr int RadioInfoBand = 21006;
inline constexpr int RadioInfoSerialNumber = 21007;
inline constexpr int RadioInfoProductionDate = 21008;
inline constexpr int RadioInfoRepairDate = 21009;
inline constexpr int RadioInfoVersion = 21010;
inline constexpr int RadioInfoRepairReason = 21011;
inline constexpr int RadioInfoRepairReasonNote = 21012;
inline constexpr int RadioInfoDealerCode = 21013;
inline constexpr int RadioInfoStockInTime = 21014;
inline constexpr int RadioInfoSaleTime = 21015;
inline constexpr int RadioInfoHandler = 21016;

// Port window.
inline constexpr int PortTitle = 22000;
inline constexpr int PortFrame = 22001;
// Followed directly by the port number.
inline constexpr int PortButtonPrefix = 22002;

// Language and password windows.
inline constexpr int LanguageTitle = 23000;
inline constexpr int LanguageLabel = 23001;
inline constexpr int LanguageEnglish = 23002;
inline constexpr int LanguageChinese = 23003;
inline constexpr int PasswordTitle = 23100;
inline constexpr int PasswordLabel = 23101;

// About window.
inline constexpr int AboutTitle = 24000;
inline constexpr int AboutProductTitle = 24001;
inline constexpr int AboutVersion = 24002;
inline constexpr int AboutDescription = 24003;
inline constexpr int AboutDisclaimer = 24004;
inline constexpr int AboutOk = 24005;

// Paste and delete confirmation, editing habits.
inline constexpr int ConfirmTitle = 25000;
inline constexpr int ConfirmPasteQuestion = 25001;
inline constexpr int ConfirmDeleteQuestion = 25002;
inline constexpr int ConfirmDoNotAskAgain = 25003;
inline constexpr int ConfirmYes = 25004;
inline constexpr int ConfirmNo = 25005;
inline constexpr int HabitsTitle = 25006;
inline constexpr int HabitPastePromptOff = 25007;
inline constexpr int HabitPasteInsert = 25008;
inline constexpr int HabitDeletePromptOff = 25009;
inline constexpr int HabitDeleteWholeChannel = 25010;
inline constexpr int HabitUseOffsetFrequency = 25011;

// Batch channel set-up window.
inline constexpr int BatchTitle = 26000;
inline constexpr int BatchRangeLabel = 26001;
inline constexpr int BatchAllChannels = 26002;
inline constexpr int BatchFromChannel = 26003;
inline constexpr int BatchToChannel = 26004;
inline constexpr int BatchShowItems = 26005;
inline constexpr int BatchShowValues = 26006;
inline constexpr int BatchApply = 26007;
inline constexpr int BatchClose = 26008;
// The caption of batch item n (0..20) is BatchItemBase + n.
inline constexpr int BatchItemBase = 26010;
inline constexpr int BatchItemCount = 21;
inline constexpr int BatchUp = 26040;
inline constexpr int BatchDown = 26041;
inline constexpr int BatchOffsetPlus = 26042;
inline constexpr int BatchOffsetMinus = 26043;
inline constexpr int BatchRandom = 26044;
inline constexpr int BatchSelectAll = 26045;
inline constexpr int BatchSelectNone = 26046;
inline constexpr int BatchStartFrequency = 26050;
inline constexpr int BatchRxStep = 26051;
inline constexpr int BatchDefault = 26052;
inline constexpr int BatchOffset = 26053;
inline constexpr int BatchTxStep = 26054;
inline constexpr int BatchStartTone = 26055;
inline constexpr int BatchInterval = 26056;
inline constexpr int BatchNameFixed = 26057;
inline constexpr int BatchNameNumbered = 26058;
inline constexpr int BatchNumberStep = 26059;
inline constexpr int BatchStartId = 26060;
inline constexpr int BatchClearOutsideRange = 26099;

// Alert window.
inline constexpr int AlertTitle = 27000;
// The label of row i (0..10) is AlertLabelBase + i.
inline constexpr int AlertLabelBase = 27001;
inline constexpr int AlertLabelCount = 11;
// The hidden alarm-mode list's items. They once borrowed the batch window's
// ids 26030 and 26031, which name a batch item ("Compander"); they have
// texts of their own now.
inline constexpr int AlarmModeFirstItem = 9102;
inline constexpr int AlarmModeSecondItem = 9103;
inline constexpr int AlarmTypeLocal = 27030;
inline constexpr int AlarmChannelFixed = 27034;
inline constexpr int AlarmChannelCurrent = 27035;
inline constexpr int AlarmCyclesContinuous = 27036;
inline constexpr int AlarmIdNone = 27037;
inline constexpr int AlarmIdDtmf = 27038;
inline constexpr int AlarmTypeRemote = 27040;
inline constexpr int AlarmTypeLocalAndRemote = 27041;
inline constexpr int AlarmTypeSilentRemote = 27042;

// Scan window.
inline constexpr int ScanTitle = 28000;
inline constexpr int ScanLabelEnable = 28001;
// Also composed with "1" and "2" into the priority rows of the mode and return lists.
inline constexpr int ScanPriorityChannel = 28002;
inline constexpr int ScanLabelPriority1Channel = 28003;
inline constexpr int ScanLabelPriority2Channel = 28004;
inline constexpr int ScanLabelReturnChannel = 28005;
inline constexpr int ScanLabelLookBackA = 28006;
inline constexpr int ScanLabelLookBackB = 28007;
inline constexpr int ScanLabelRxResumeDelay = 28008;
inline constexpr int ScanLabelTxResumeDelay = 28009;
inline constexpr int ScanCheckEnterTone = 28010;
inline constexpr int ScanCheckExitTone = 28011;
inline constexpr int ScanLabelWaitTime = 28012;
inline constexpr int ScanOff = 28030;
inline constexpr int ScanOn = 28031;
inline constexpr int ScanReturnSelected = 28032;
inline constexpr int ScanReturnTalkback = 28033;
inline constexpr int ScanReturnLastCalled = 28034;
inline constexpr int ScanReturnLastUsed = 28035;

// Key window.
inline constexpr int KeyTitle = 29000;
inline constexpr int KeyLabelLongPressTime = 29001;
inline constexpr int KeyLabelAlarmLongPressTime = 29002;
inline constexpr int KeyFrame1 = 29003;
inline constexpr int KeyFrame2 = 29004;
inline constexpr int KeyLabelLongPress = 29005;
inline constexpr int KeyLabelShortPress = 29006;
inline constexpr int KeyFrame3 = 29007;
inline constexpr int KeyFrame4 = 29008;
inline constexpr int KeyFrame5 = 29009;
inline constexpr int KeyFrame6 = 29010;
// Function code c (0..26) is named by KeyFunctionBase + c; the texts tell the codes apart.
inline constexpr int KeyFunctionBase = 29040;
inline constexpr int KeyFunctionCount = 27;

} // namespace krv::msg
