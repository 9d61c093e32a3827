#pragma once
// Resource and command ids of MBTimer's own windows (the wallpaper change uses 300 and up).
#define IDI_ENABLED 1    // imgIcon(0); also the program's icon
#define IDI_DISABLED 2   // imgIcon(1)

#define IDR_POPUP 100    // mnuPopup
#define IDM_YM 101
#define IDM_WALLCENTER 102
#define IDM_PROPERTY 103
#define IDM_CLOSE 104
#define IDM_RESTOREWALL 105  // beyond the original menu: the user's own wallpaper back

#define IDC_LSTTIME 200
#define IDC_LBLMESSAGE 210
#define IDC_CMDSNOOZE 211  // "5分後" beside 確認

// frmProperty
#define IDC_CMDINIT 220
#define IDC_LABEL6 221
#define IDC_TXTADD 222
#define IDC_CMDSELECTALL 223
#define IDC_CMDCLEAR 224
#define IDC_LABEL7 225
#define IDC_TXTSTART0 226  // txtStart(0), the start hour
#define IDC_TXTSTART1 227  // txtStart(1), the start minute
#define IDC_TXTDEVID 228
#define IDC_LABEL4 229
#define IDC_TEXT1 230
#define IDC_CMDEXIT 231
#define IDC_LABEL1 232
#define IDC_LABEL2 233
#define IDC_LABEL3 234
#define IDC_LABEL5 235
#define IDC_CHKEXEC0 236   // chkExec(0..2): IDC_CHKEXEC0 + index
#define IDC_CHKEXEC1 237
#define IDC_CHKEXEC2 238
#define IDC_CMDALLSET0 239 // cmdAllSet(0..2): IDC_CMDALLSET0 + index
#define IDC_CMDALLSET1 240
#define IDC_CMDALLSET2 241
#define IDC_LABEL8 242
#define IDC_STBMES 243
#define IDC_LINE1A 244     // the two decorative lines Line1
#define IDC_LINE1B 245
#define IDC_CHKDAY1 246    // the weekday boxes 日 (IDC_CHKDAY1) ... 土 (IDC_CHKDAY1 + 6)
#define IDC_CHKDAYSOFF 253 // "休日は除く"
#define IDC_CHKTODAY 254   // "今日の予定を表示"
#define IDC_TXTTODAY 255   // its time
#define IDC_LINE1C 256

// frmInput, the message input box (its buttons are IDOK and IDCANCEL)
#define IDC_INPUTPROMPT 250
#define IDC_INPUTTEXT 251
