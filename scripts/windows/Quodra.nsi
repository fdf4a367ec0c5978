; The Quodra installer for 64-bit Windows, built on Linux by makensis (make-installer.sh):
;   makensis -DSTAGE=folder -DVERSION=a.b.c.d -DOUTFILE=setup.exe Quodra.nsi
; Installs for the current user, without administrator rights, into
; %LOCALAPPDATA%\Programs\Quodra, with a Start-menu entry and an uninstaller.
; "/silent" (how the updater starts it) or /S installs without a question. Installing over
; an older version replaces the program and keeps the user's settings (the registry key
; below HKCU\Software\VORBIX software); the uninstaller leaves them too, unless it is asked
; to remove them ("/removesettings", or Yes to its question).
Unicode true
Target amd64-unicode
ManifestDPIAware true
; -DCOMPRESSOR=zlib makes a larger installer in a fraction of the time (the update test).
!ifndef COMPRESSOR
  !define COMPRESSOR "/SOLID lzma"
!endif
SetCompressor ${COMPRESSOR}
RequestExecutionLevel user

!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define APP "Quodra"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quodra"
!define SETTINGS_KEY "Software\VORBIX software\VORBIX Quodra 2020"
!define AUTOSTART_KEY "Software\Microsoft\Windows\CurrentVersion\Run"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quodra"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
Icon "${ICON}"
UninstallIcon "${ICON}"

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "Quodra"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Quodra installer"
VIAddVersionKey /LANG=0 "CompanyName" "VORBIX software"
VIAddVersionKey /LANG=0 "LegalCopyright" "VORBIX software"

LoadLanguageFile "${NSISDIR}\Contrib\Language files\Czech.nlf"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/silent" $R1
  ${IfNot} ${Errors}
    SetSilent silent
  ${EndIf}
FunctionEnd

; The updater starts the installer while the program still runs (it does not close itself):
; nothing is replaced before its file can be written. Silent (as the updater starts it) the
; installer waits in the background until the user has closed the program, however long
; that takes; asked in person, it says so and waits for Retry, or ends on Cancel with
; nothing changed.
Function WaitForRunningProgram
  ${IfNot} ${FileExists} "$INSTDIR\Quodra.exe"
    Return
  ${EndIf}
  ${Do}
    ClearErrors
    FileOpen $R3 "$INSTDIR\Quodra.exe" a
    ${IfNot} ${Errors}
      FileClose $R3
      Return
    ${EndIf}
    ${IfNot} ${Silent}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Quodra je spuštěná. Ukončete ji a zvolte Opakovat." IDRETRY retry
      Abort
      retry:
    ${EndIf}
    Sleep 500
  ${Loop}
FunctionEnd

Section "Quodra"
  SetShellVarContext current
  Call WaitForRunningProgram
  SetOutPath "$INSTDIR"
  ; The previous version's run time goes; the settings are not here.
  RMDir /r "$INSTDIR\platforms"
  RMDir /r "$INSTDIR\styles"
  RMDir /r "$INSTDIR\translations"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Quodra.lnk" "$INSTDIR\Quodra.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Quodra"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "VORBIX software"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Quodra.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Quodra.lnk"
  RMDir /r "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; The login entry points at the program that is gone.
  DeleteRegValue HKCU "${AUTOSTART_KEY}" "Quodra"
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/removesettings" $R1
  ${IfNot} ${Errors}
    DeleteRegKey HKCU "${SETTINGS_KEY}"
  ${Else}
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "Odstranit i nastavení programu Quodra?" /SD IDNO IDNO keep
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    keep:
  ${EndIf}
SectionEnd
