; The Windows installer of packetsim, made by scripts/windows:
;   makensis -DVERSION=1.0.0 -DOUTFILE=... -DFILES=install-files.nsh
;            -DUNFILES=uninstall-files.nsh -DICON=packetsim.ico packetsim.nsi
; FILES installs the staged files (the programs, the DLLs and plugins they
; need, the assignment and the flow chart in assets\); UNFILES removes
; exactly those. /S installs silently, for lab roll-outs.
; The file is UTF-8 (the file type's Russian name): makensis -INPUTCHARSET UTF8.

; A 64-bit installer for the 64-bit programs (it also runs under a Wine
; without 32-bit support).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "LogicLib.nsh"

!define NAME "packetsim"
; SHChangeNotify's event "a file type's association changed", and its
; flag for items given as ID lists (here none).
!define SHCNE_ASSOCCHANGED 0x08000000
!define SHCNF_IDLIST 0
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\packetsim"
; A student's variant (packetsim-batch variants) opens by a double click.
!define VARIANT_EXTENSION ".variant"
!define VARIANT_PROGID "packetsim.variant"
!define VARIANT_NAME "Вариант задания packetsim"
!define VARIANT_MIME "application/x-packetsim-variant"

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

  ; The file type, for every user as the program is (SHCTX is HKLM under
  ; SetShellVarContext all). The double click goes through the starter, as
  ; the Start-menu entry does: Russian regional settings, and the reports
  ; saved in Documents\packetsim rather than beside the variant file.
  WriteRegStr SHCTX "Software\Classes\${VARIANT_PROGID}" "" "${VARIANT_NAME}"
  WriteRegStr SHCTX "Software\Classes\${VARIANT_PROGID}" "FriendlyTypeName" "${VARIANT_NAME}"
  WriteRegStr SHCTX "Software\Classes\${VARIANT_PROGID}\DefaultIcon" "" '"$INSTDIR\packetsim.exe",0'
  WriteRegStr SHCTX "Software\Classes\${VARIANT_PROGID}\shell\open\command" "" \
    '"$INSTDIR\packetsim-launch.exe" --variant "%1"'
  ; Another program's claim on the extension is kept for the uninstaller
  ; to give back.
  ReadRegStr $0 SHCTX "Software\Classes\${VARIANT_EXTENSION}" ""
  ${If} $0 != ""
  ${AndIf} $0 != "${VARIANT_PROGID}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "VariantPreviousProgID" "$0"
  ${EndIf}
  WriteRegStr SHCTX "Software\Classes\${VARIANT_EXTENSION}" "" "${VARIANT_PROGID}"
  ReadRegStr $0 SHCTX "Software\Classes\${VARIANT_EXTENSION}" "Content Type"
  ${If} $0 == ""
    WriteRegStr SHCTX "Software\Classes\${VARIANT_EXTENSION}" "Content Type" "${VARIANT_MIME}"
  ${EndIf}
  WriteRegStr SHCTX "Software\Classes\${VARIANT_EXTENSION}\OpenWithProgids" "${VARIANT_PROGID}" ""
  ; Explorer shows the new icon and name without a new login.
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i ${SHCNF_IDLIST}, p 0, p 0)'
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

  ; The file type: the ProgID is ours alone; of the extension, only what
  ; is still ours goes, and a claim the installer found is given back.
  DeleteRegKey SHCTX "Software\Classes\${VARIANT_PROGID}"
  DeleteRegValue SHCTX "Software\Classes\${VARIANT_EXTENSION}\OpenWithProgids" "${VARIANT_PROGID}"
  DeleteRegKey /ifempty SHCTX "Software\Classes\${VARIANT_EXTENSION}\OpenWithProgids"
  ReadRegStr $0 SHCTX "Software\Classes\${VARIANT_EXTENSION}" ""
  ${If} $0 == "${VARIANT_PROGID}"
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "VariantPreviousProgID"
    ${If} $1 != ""
      WriteRegStr SHCTX "Software\Classes\${VARIANT_EXTENSION}" "" "$1"
    ${Else}
      DeleteRegValue SHCTX "Software\Classes\${VARIANT_EXTENSION}" ""
    ${EndIf}
    ReadRegStr $1 SHCTX "Software\Classes\${VARIANT_EXTENSION}" "Content Type"
    ${If} $1 == "${VARIANT_MIME}"
      DeleteRegValue SHCTX "Software\Classes\${VARIANT_EXTENSION}" "Content Type"
    ${EndIf}
  ${EndIf}
  DeleteRegKey /ifempty SHCTX "Software\Classes\${VARIANT_EXTENSION}"
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i ${SHCNF_IDLIST}, p 0, p 0)'

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
