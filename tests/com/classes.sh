#!/usr/bin/env bash
# Registers or removes the control libraries with regsvr32, or runs a script under the script
# host, in the Wine prefix the launcher names, for the architecture ARCH (x86_64 or i686).
#   classes.sh register|unregister BIN_FOLDER ARCH LAUNCHER...
#   classes.sh script SCRIPT ARCH LAUNCHER...
#   classes.sh user BIN_FOLDER ARCH LAUNCHER...   (the bar for the current user only, and back)
# The COM tests have a prefix of their own: a script host or an apartment starts the prefix's
# desktop, and one started without a display would refuse the window tests' windows. register
# makes the prefix anew, with a Wine server that stays up until unregister stops it.
set -euo pipefail
action="$1"
target="$2"
arch="$3"
shift 3
launcher=("$@")
# Wine's own programs of the libraries' architecture: the default loader starts the 32-bit
# ones, so 64-bit runs under the 64-bit loader installed beside the Wine server.
if [ "$arch" = x86_64 ]; then
  WINE="$(dirname "$(readlink -f "$(command -v wineserver)")")/wine64"
  export WINE
  system='C:\windows\system32'
else
  system='C:\windows\syswow64'
fi
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }

prefix="${launcher[1]}"

case "$action" in
  register)
    rm -rf "$prefix"
    mkdir -p "$prefix"
    WINEPREFIX="$prefix" wineserver -p </dev/null >/dev/null 2>&1
    "${launcher[@]}" wineboot --init </dev/null >/dev/null 2>&1
    for library in Slidewell Songdeck; do
      "${launcher[@]}" "$system\\regsvr32.exe" /s "$(windows_path "$target/$library.dll")"
    done
    "${launcher[@]}" "$system\\reg.exe" query 'HKCR\Songdeck.Tunelane\CLSID' >/dev/null
    echo "registered"
    ;;
  unregister)
    for library in Songdeck Slidewell; do
      "${launcher[@]}" "$system\\regsvr32.exe" /s /u "$(windows_path "$target/$library.dll")"
    done
    # Nothing is left of either class.
    for key in 'HKCR\Songdeck.Tunelane' 'HKCR\Slidewell.Glidestrip' \
      'HKCR\CLSID\{78990426-A721-46CC-89C0-05F8C1128CC0}' \
      'HKCR\CLSID\{6E67DD64-A7D9-4793-A6D6-13C5D2F848A1}'; do
      if "${launcher[@]}" "$system\\reg.exe" query "$key" >/dev/null 2>&1; then
        echo "$key is still registered" >&2
        exit 1
      fi
    done
    WINEPREFIX="$prefix" wineserver -k >/dev/null 2>&1 || true
    echo "unregistered"
    ;;
  user)
    query() { "${launcher[@]}" "$system\\reg.exe" query "$1" >/dev/null 2>&1; }
    user_keys=('HKCU\Software\Classes\Slidewell.Glidestrip\CLSID'
      'HKCU\Software\Classes\CLSID\{6E67DD64-A7D9-4793-A6D6-13C5D2F848A1}\InprocServer32')
    machine_key='HKLM\Software\Classes\Slidewell.Glidestrip\CLSID'
    library="$(windows_path "$target/Slidewell.dll")"
    "${launcher[@]}" "$system\\regsvr32.exe" /s /n /i:user "$library"
    for key in "${user_keys[@]}"; do
      query "$key" || { echo "$key was not written" >&2; exit 1; }
    done
    "${launcher[@]}" "$system\\regsvr32.exe" /s /u /n /i:user "$library"
    for key in "${user_keys[@]}"; do
      if query "$key"; then
        echo "$key is still there" >&2
        exit 1
      fi
    done
    # The machine-wide registration is another's, left as it was.
    query "$machine_key" || { echo "$machine_key went too" >&2; exit 1; }
    echo "registered and removed for the current user"
    ;;
  script)
    "${launcher[@]}" "$system\\cscript.exe" //nologo "$(windows_path "$target")" | tr -d '\r'
    ;;
  *)
    echo "unknown action $action" >&2
    exit 2
    ;;
esac
