# Sourced by the Windows scripts: where the Windows toolchain and the Wine prefix live, and what Wine
# needs to run the cross build's programs with a Polish system code page.
PERONIK_WINDOWS_CACHE="${PERONIK_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/peronik-windows}"
PERONIK_WINDOWS_TC="$PERONIK_WINDOWS_CACHE/toolchain"
export WINEPREFIX="${PERONIK_WINEPREFIX:-$PERONIK_WINDOWS_CACHE/wine-pl}"
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}" # no Mono or Gecko installer at first start
# Wine takes the system code page from the locale: Polish is windows-1250 (PERONIK_WINE_LOCALE chooses
# another, for the suites that run under other code pages).
export LANG="${PERONIK_WINE_LOCALE:-pl_PL.UTF-8}" LC_ALL="${PERONIK_WINE_LOCALE:-pl_PL.UTF-8}"
export WINEPATH="Z:${PERONIK_WINDOWS_TC//\//\\}\\qt6-mingw\\bin;Z:${PERONIK_WINDOWS_TC//\//\\}\\openssl-mingw\\bin;Z:\\usr\\lib\\gcc\\x86_64-w64-mingw32\\12-posix;Z:\\usr\\x86_64-w64-mingw32\\lib"
export QT_PLUGIN_PATH="Z:${PERONIK_WINDOWS_TC//\//\\}\\qt6-mingw\\plugins"
# The Wine loader: Debian's wine package names it wine; wine64 where installed so.
PERONIK_WINE="$(command -v wine64 || command -v wine || echo wine)"
