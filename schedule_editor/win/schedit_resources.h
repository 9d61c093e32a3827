#pragma once
// Resource, menu and control ids of MBSchEdt (its tests include this too).
#define IDI_SCHEDIT 1

// frmMain's menu
#define IDM_FILE 100
#define IDM_RETURN 101
#define IDM_EXIT 102
#define IDM_SET 103
#define IDM_HEADER 104
#define IDM_DELETEOLD 105
#define IDM_LIST 106
#define IDM_EXPORTICS 107  // "iCalendar に書き出す(&I)…"

// frmMain: lblMonth(i) is IDC_LBLMONTH + i
#define IDC_LBLMONTH 200
#define IDC_CMDEXIT 220
#define IDC_CMDRETURN 221
#define IDC_CMDMESSAVE 222
#define IDC_PICTURE1 223
#define IDC_TXTMESSAGE 224
#define IDC_LSTMESSAGE 225
#define IDC_LABEL1 226
#define IDC_SHAPE1 227  // a child of Picture1
#define IDC_LBLDAY 228  // the chosen day in words, under the calendar

// frmHeader: txtTime(i) is IDC_TXTTIME + i, txtHeader(i) IDC_TXTHEADER + i, optNoMes(i) IDC_OPTNOMES + i
#define IDC_HDR_LABEL1 300
#define IDC_TXTTIME 301
#define IDC_HDR_LABEL2 303
#define IDC_LBLBEFORE 304
#define IDC_TXTHEADER 305
#define IDC_LBLAFTER 308
#define IDC_FRANOMES 309
#define IDC_OPTNOMES 310
#define IDC_CMDSET 312

// frmList; cmdOK is IDOK, so Enter closes the list
#define IDC_LIST_LABEL1 400
#define IDC_LSTMES 401
