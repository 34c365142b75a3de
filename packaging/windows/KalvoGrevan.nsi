; The setup program of both programs: makensis -DVERSION=x.y.z -DSOURCE=<the
; laid-out folders Kalvo\ and Grevan\> -DOUTFILE=<setup.exe> KalvoGrevan.nsi
; (scripts/windows.sh). Installs for the current user or for all users
; (chosen on a page, or /CurrentUser and /AllUsers; /S is silent), adds a
; Start-menu entry per program starting it with --folder, and registers the
; uninstaller in "Programs and Features"; uninstalling removes all of it.
Target amd64-unicode
Unicode true
SetCompressor /SOLID lzma

!define PRODUCT "Kalvo és Grevan"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\KalvoGrevan"
!define MENU_FOLDER "Kalvo és Grevan"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "KalvoGrevan"
; Where a previous setup installed it: the uninstaller (and a new setup)
; takes the same mode, HKLM for all users, else HKCU.
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ICON "${SOURCE}\Kalvo\bin\kalvo.ico"
!define MUI_UNICON "${SOURCE}\Kalvo\bin\kalvo.ico"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Hungarian"
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "Kalvo and Grevan maintainers"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Kalvo and Grevan maintainers"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "Kalvo, Grevan"
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\Kalvo"
  File /r "${SOURCE}\Grevan"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The working folder is made under the user's Documents by --folder.
  CreateDirectory "$SMPROGRAMS\${MENU_FOLDER}"
  SetOutPath "$INSTDIR\Kalvo\bin"
  CreateShortcut "$SMPROGRAMS\${MENU_FOLDER}\Kalvo.lnk" "$INSTDIR\Kalvo\bin\kalvo.exe" "--folder" \
    "$INSTDIR\Kalvo\bin\kalvo.exe" 0
  SetOutPath "$INSTDIR\Grevan\bin"
  CreateShortcut "$SMPROGRAMS\${MENU_FOLDER}\Grevan.lnk" "$INSTDIR\Grevan\bin\grevan.exe" "--folder" \
    "$INSTDIR\Grevan\bin\grevan.exe" 0

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Kalvo and Grevan maintainers"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Kalvo\bin\kalvo.exe"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the setup put there: the users' working folders under their
; Documents are theirs and stay.
Section "Uninstall"
  Delete "$SMPROGRAMS\${MENU_FOLDER}\Kalvo.lnk"
  Delete "$SMPROGRAMS\${MENU_FOLDER}\Grevan.lnk"
  RMDir "$SMPROGRAMS\${MENU_FOLDER}"
  RMDir /r "$INSTDIR\Kalvo"
  RMDir /r "$INSTDIR\Grevan"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
