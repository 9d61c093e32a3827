; The suite's installer. It puts the programs into the host's folder (the one holding
; Murabell.exe, or a new one), offers to start MBTimerH at log-on and leaves an
; uninstaller that removes only what it installed. Built by the "installer" target:
;   makensis -INPUTCHARSET UTF8 -DVERSION=x.y.z -DOUT_FILE=... -DFILES=files.nsh -DICON=... installer.nsi
;
; Rights: it runs with the user's own rights and asks for an administrator only when
; the chosen folder cannot be written (a folder under Program Files, say). Then a
; second, elevated copy of itself does the folder's part (files, uninstaller, the
; machine's uninstall entry) while this copy keeps the user's part (the Startup
; shortcut), so the shortcut lands in the Startup folder of the user who installs,
; even when another account gave the rights. The uninstaller splits its work the
; same way. A folder the user may write gets a per-user uninstall entry.
;
; Command line: /S silent, /D=<folder> (last, unquoted), /NOSTARTUP no Startup shortcut.
; /ELEVATED marks the elevated copy; it is not for users.

Unicode true
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh

!define UNINSTALLER "MBCompanion-uninstall.exe"
!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\MurabellCompanion"
!define STARTUP_LINK "MBTimerH.lnk"

Name "$(ProductName)"
OutFile "${OUT_FILE}"
InstallDir "$PROGRAMFILES\Murabell"
BrandingText "$(ProductName) ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1041 "ProductName" "Murabell companion suite"
VIAddVersionKey /LANG=1041 "FileDescription" "Murabell companion suite setup"
VIAddVersionKey /LANG=1041 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1041 "LegalCopyright" " "

Var Elevated   ; 1 in the elevated copy
Var Writable   ; 1 when this process may write into $INSTDIR

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!define MUI_DIRECTORYPAGE_TEXT_TOP "$(DirTop)"
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE DirLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\$(GuideFile)"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "$(ShowGuide)"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"

LangString ProductName ${LANG_JAPANESE} "Murabell 付属ツール"
LangString ProductName ${LANG_ENGLISH} "Murabell companion tools"
LangString DirTop ${LANG_JAPANESE} "MBTimer・MBSchEdt・MBTimerH を Murabell と同じフォルダにインストールします。Murabell.exe のあるフォルダを選んでください（新しいフォルダも指定できます）。"
LangString DirTop ${LANG_ENGLISH} "MBTimer, MBSchEdt and MBTimerH go into Murabell's folder. Choose the folder that holds Murabell.exe (a new folder is allowed too)."
LangString NoHost ${LANG_JAPANESE} "このフォルダには Murabell.exe がありません。$\r$\nこのフォルダにインストールしますか？"
LangString NoHost ${LANG_ENGLISH} "This folder holds no Murabell.exe.$\r$\nInstall into it anyway?"
LangString SecStartup ${LANG_JAPANESE} "ログオン時に MBTimerH を起動する"
LangString SecStartup ${LANG_ENGLISH} "Start MBTimerH at log-on"
LangString SecPrograms ${LANG_JAPANESE} "プログラムと説明書"
LangString SecPrograms ${LANG_ENGLISH} "Programs and guide"
LangString AskAdmin ${LANG_JAPANESE} "このフォルダへの書き込みには管理者の権限が必要です。"
LangString AskAdmin ${LANG_ENGLISH} "Writing into this folder needs administrator rights."
LangString NoRights ${LANG_JAPANESE} "フォルダに書き込めませんでした：$\r$\n$INSTDIR"
LangString NoRights ${LANG_ENGLISH} "Could not write into the folder:$\r$\n$INSTDIR"
LangString Running ${LANG_JAPANESE} "$0 が実行中です。終了してから［再試行］を押してください。$\r$\n（アイコンのない MBTimer は、MBTimer.exe をもう一度起動すると終了します）"
LangString Running ${LANG_ENGLISH} "$0 is running. End it, then press Retry.$\r$\n(An MBTimer without a tray icon ends when MBTimer.exe is started once more.)"
LangString GuideFile ${LANG_JAPANESE} "MBCompanion-guide-ja.txt"
LangString GuideFile ${LANG_ENGLISH} "MBCompanion-guide-en.txt"
LangString ShowGuide ${LANG_JAPANESE} "説明書を開く"
LangString ShowGuide ${LANG_ENGLISH} "Open the guide"

; ---- helpers shared by installer and uninstaller ----------------------------------

; $Writable = 1 when a file can be made in $INSTDIR (made first when missing).
!macro CHECK_WRITABLE
  StrCpy $Writable 0
  ClearErrors
  CreateDirectory "$INSTDIR"
  ClearErrors
  FileOpen $R9 "$INSTDIR\mb-setup-probe.tmp" w
  ${IfNot} ${Errors}
    FileClose $R9
    Delete "$INSTDIR\mb-setup-probe.tmp"
    StrCpy $Writable 1
  ${EndIf}
!macroend

; Waits (asking the user) until the program file is no longer in use; aborts on Cancel.
!macro MB_NOT_RUNNING file
  StrCpy $0 "${file}"
  ${Do}
    ${IfNot} ${FileExists} "$INSTDIR\${file}"
      ${Break}
    ${EndIf}
    ClearErrors
    FileOpen $R9 "$INSTDIR\${file}" a
    ${IfNot} ${Errors}
      FileClose $R9
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(Running)" /SD IDCANCEL IDRETRY +2
    Abort
  ${Loop}
!macroend

!macro MB_DELETE file
  Delete "$INSTDIR\${file}"
!macroend

; The programs and guides of this build: MB_INSTALL_FILES, MB_DELETE_FILES, MB_CHECK_NOT_RUNNING.
!include "${FILES}"

; Runs this program again with administrator rights and waits for it: $R8 is its exit
; code, or -1 when it did not start (no rights given, say).
!macro RUN_ELEVATED parameters
  StrCpy $R8 -1
  System::Call '*(&l4, i 0x40, p $HWNDPARENT, w "runas", w "$EXEPATH", w "${parameters}", w "", i 1, p, p, w, p, i, p, p) p .R8'
  System::Call 'shell32::ShellExecuteExW(p R8) i .R9'
  ${If} $R9 <> 0
    System::Call '*$R8(i, i, p, p, p, p, p, i, p, p, p, p, i, p, p .R9)'
    System::Call 'kernel32::WaitForSingleObject(p R9, i -1)'
    System::Call 'kernel32::GetExitCodeProcess(p R9, *i .R7)'
    System::Call 'kernel32::CloseHandle(p R9)'
    System::Free $R8
    StrCpy $R8 $R7
  ${Else}
    System::Free $R8
    StrCpy $R8 -1
  ${EndIf}
!macroend

!macro GET_OPTIONS
  ${GetParameters} $R0
  StrCpy $Elevated 0
  ClearErrors
  ${GetOptions} $R0 "/ELEVATED" $R1
  ${IfNot} ${Errors}
    StrCpy $Elevated 1
  ${EndIf}
!macroend

; ---- installer -----------------------------------------------------------------


Function DirLeave
  ${IfNot} ${FileExists} "$INSTDIR\Murabell.exe"
    MessageBox MB_YESNO|MB_ICONQUESTION "$(NoHost)" /SD IDYES IDYES +2
    Abort
  ${EndIf}
FunctionEnd

Section "$(SecPrograms)" SecPrograms
  SectionIn RO
  !insertmacro CHECK_WRITABLE
  ${If} $Writable == 1
    ${If} $Elevated == 1
      SetShellVarContext all   ; HKLM: the folder is the machine's
    ${Else}
      SetShellVarContext current
    ${EndIf}
    !insertmacro MB_CHECK_NOT_RUNNING
    SetOutPath "$INSTDIR"
    !insertmacro MB_INSTALL_FILES
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    WriteRegStr SHCTX "${UNINST_KEY}" "DisplayName" "$(ProductName)"
    WriteRegStr SHCTX "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINST_KEY}" "Publisher" "Murabell companion suite"
    WriteRegStr SHCTX "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\MBTimer.exe,0"
    WriteRegStr SHCTX "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINST_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr SHCTX "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD SHCTX "${UNINST_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINST_KEY}" "NoRepair" 1
    SetShellVarContext current
  ${ElseIf} $Elevated == 1
    MessageBox MB_OK|MB_ICONSTOP "$(NoRights)" /SD IDOK
    SetErrorLevel 3
    Abort
  ${Else}
    DetailPrint "$(AskAdmin)"
    !insertmacro RUN_ELEVATED "/S /ELEVATED /D=$INSTDIR"
    ${If} $R8 != 0
      MessageBox MB_OK|MB_ICONSTOP "$(NoRights)" /SD IDOK
      SetErrorLevel 3
      Abort
    ${EndIf}
  ${EndIf}
SectionEnd

Section "$(SecStartup)" SecStartup
  SetShellVarContext current
  SetOutPath "$INSTDIR"  ; the shortcut's working folder
  CreateShortcut "$SMSTARTUP\${STARTUP_LINK}" "$INSTDIR\MBTimerH.exe" "" "$INSTDIR\MBTimerH.exe" 0
SectionEnd

Function .onInit
  !insertmacro GET_OPTIONS
  ; A /D= folder it cannot use (a file on its path, say) is replaced by the default
  ; folder before we run: a silent install must fail instead of going elsewhere.
  ; ($CMDLINE has lost the /D= part by now; the process's own command line has not.)
  System::Call 'kernel32::GetCommandLineW() w .R0'
  ClearErrors
  ${GetOptions} $R0 "/D=" $R1
  ${IfNot} ${Errors}
    StrCpy $R2 $R1 1 -1
    ${If} $R2 == "\"
      StrCpy $R1 $R1 -1
    ${EndIf}
    ${If} $R1 != $INSTDIR
    ${AndIf} ${Silent}
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/NOSTARTUP" $R1
  ${IfNot} ${Errors}
  ${OrIf} $Elevated == 1
    !insertmacro UnselectSection ${SecStartup}
  ${EndIf}
FunctionEnd

; ---- uninstaller -----------------------------------------------------------------

Function un.onInit
  !insertmacro GET_OPTIONS
FunctionEnd

Section "Uninstall"
  ; The user's own part stays with the user's own process.
  ${If} $Elevated != 1
    SetShellVarContext current
    Delete "$SMSTARTUP\${STARTUP_LINK}"
  ${EndIf}
  !insertmacro CHECK_WRITABLE
  ${If} $Writable == 1
    !insertmacro MB_CHECK_NOT_RUNNING
    !insertmacro MB_DELETE_FILES
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"  ; only when nothing else is left in it
    ; Only the entry that names this folder: a later install elsewhere keeps its own.
    ${If} $Elevated == 1
      SetShellVarContext all
    ${Else}
      SetShellVarContext current
    ${EndIf}
    ReadRegStr $1 SHCTX "${UNINST_KEY}" "InstallLocation"
    ${If} $1 == $INSTDIR
      DeleteRegKey SHCTX "${UNINST_KEY}"
    ${EndIf}
    SetShellVarContext current
  ${ElseIf} $Elevated == 1
    MessageBox MB_OK|MB_ICONSTOP "$(NoRights)" /SD IDOK
    SetErrorLevel 3
    Abort
  ${Else}
    DetailPrint "$(AskAdmin)"
    ; This process already runs from a copy outside the folder, so the elevated one
    ; may remove the uninstaller itself.
    !insertmacro RUN_ELEVATED "/S /ELEVATED _?=$INSTDIR"
    ${If} $R8 != 0
      MessageBox MB_OK|MB_ICONSTOP "$(NoRights)" /SD IDOK
      SetErrorLevel 3
      Abort
    ${EndIf}
  ${EndIf}
SectionEnd
