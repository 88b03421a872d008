; The Windows installer of Miny, built by makensis from the Windows build:
;   makensis -DVERSION=<version> -DPROGRAM=<miny.exe> -DPICTURES=<folder>
;            -DPICTURE_MACRO=<pictures.nsh> -DOUTFILE=<installer> miny.nsi
; where pictures.nsh, which the build writes, defines the macro
; ForEachPicture ACTION: ACTION with the name of every cell picture.
; It installs miny.exe and the twelve cell pictures into one folder under
; Program Files, adds a Start-menu shortcut that starts the game in that
; folder (the game reads its pictures from the folder it is started in),
; and an uninstaller that removes exactly what was installed. /S installs
; and uninstalls silently.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

Name "Miny"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Miny"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Miny"

!include "${PICTURE_MACRO}"
!macro InstallPicture NAME
    File "${PICTURES}/${NAME}"
!macroend
!macro RemovePicture NAME
    Delete "$INSTDIR\${NAME}"
!macroend

; The shortcut is for every user, as the program is.
Function .onInit
    SetShellVarContext all
FunctionEnd
Function un.onInit
    SetShellVarContext all
FunctionEnd

Section "Miny"
    SetOutPath "$INSTDIR"
    File "/oname=miny.exe" "${PROGRAM}"
    !insertmacro ForEachPicture InstallPicture
    WriteUninstaller "$INSTDIR\uninstall.exe"
    ; A shortcut's working folder is the output folder at its making.
    CreateShortcut "$SMPROGRAMS\Miny.lnk" "$INSTDIR\miny.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Miny"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\miny.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\Miny.lnk"
    Delete "$INSTDIR\miny.exe"
    !insertmacro ForEachPicture RemovePicture
    Delete "$INSTDIR\uninstall.exe"
    ; Only an empty folder goes: nothing the user put there is lost.
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
