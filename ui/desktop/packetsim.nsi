; The Windows installer of packetsim, made by scripts/windows:
;   makensis -DVERSION=1.0.0 -DOUTFILE=... -DFILES=install-files.nsh
;            -DUNFILES=uninstall-files.nsh -DICON=packetsim.ico packetsim.nsi
; FILES installs the staged files (the programs, the DLLs and plugins they
; need, the assignment and the flow chart in assets\); UNFILES removes
; exactly those. /S installs silently, for lab roll-outs.

; A 64-bit installer for the 64-bit programs (it also runs under a Wine
; without 32-bit support).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!define NAME "packetsim"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\packetsim"

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$PROGRAMFILES64\${NAME}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${NAME} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "packetsim: teaching simulation of a store-and-forward packet network"
VIAddVersionKey "LegalCopyright" "packetsim maintainers"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "packetsim"
  ; The Start-menu entry is for every user of the lab machine.
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The entry starts the starter: it gives the program Russian regional
  ; settings (unless PACKETSIM_KEEP_LOCALE=1) and runs it in the user's
  ; Documents\packetsim, where the reports are saved.
  CreateDirectory "$SMPROGRAMS\${NAME}"
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\${NAME}\${NAME}.lnk" "$INSTDIR\packetsim-launch.exe" "" "$INSTDIR\packetsim.exe" 0
  CreateShortCut "$SMPROGRAMS\${NAME}\Uninstall ${NAME}.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "packetsim maintainers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\packetsim.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${NAME}\${NAME}.lnk"
  Delete "$SMPROGRAMS\${NAME}\Uninstall ${NAME}.lnk"
  RMDir "$SMPROGRAMS\${NAME}"
  ; The files installed, one by one: whatever else the folder holds is the
  ; user's and stays. The reports in Documents\packetsim stay too.
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
