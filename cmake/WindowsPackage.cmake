# The Windows package: Peronik-<version>-win64.zip, unpacked into the simulator's folder as it is. Besides
# the executables it holds what they load: the Qt libraries and the plugins for windows, style, TLS and
# pictures, OpenSSL's libcrypto and the MinGW-w64 runtime libraries.
get_filename_component(PERONIK_QT_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)
get_filename_component(PERONIK_OPENSSL_PREFIX "${OPENSSL_INCLUDE_DIR}/.." ABSOLUTE)

set(runtime_dlls)
foreach(module Core Gui Widgets Network)
    list(APPEND runtime_dlls "${PERONIK_QT_PREFIX}/bin/Qt6${module}.dll")
endforeach()
file(GLOB crypto_dll "${PERONIK_OPENSSL_PREFIX}/bin/libcrypto-*.dll")
list(APPEND runtime_dlls ${crypto_dll})
# The compiler's own runtime, where the compiler keeps it.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
        find_file(found_${dll} ${dll} PATHS /usr/x86_64-w64-mingw32/lib /usr/lib/gcc/x86_64-w64-mingw32
                  PATH_SUFFIXES 12-posix 12-win32 NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
        set(found ${found_${dll}})
    endif()
    if(NOT EXISTS "${found}")
        message(WARNING "${dll} not found: the Windows package will lack it")
    else()
        list(APPEND runtime_dlls "${found}")
    endif()
endforeach()
foreach(dll ${runtime_dlls})
    if(NOT EXISTS "${dll}")
        message(WARNING "${dll} not found: the Windows package will lack it")
    endif()
endforeach()
install(FILES ${runtime_dlls} DESTINATION .)

foreach(plugin platforms/qwindows styles/qwindowsvistastyle tls/qschannelbackend tls/qcertonlybackend
        imageformats/qjpeg imageformats/qgif imageformats/qico)
    get_filename_component(folder ${plugin} DIRECTORY)
    install(FILES "${PERONIK_QT_PREFIX}/plugins/${plugin}.dll" DESTINATION ${folder})
endforeach()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME "Peronik-${PROJECT_VERSION}-win64")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON) # the executables
# The libraries come with their symbols; the package carries them without (a third of the size).
install(CODE "
    file(GLOB_RECURSE peronik_dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
    foreach(dll \${peronik_dlls})
        execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${dll}\")
    endforeach()")

# Qt's own texts (buttons of its dialogs) in the program's languages: the translations of this Qt version
# from the build machine's Qt (they are the same on every system), found through a qt.conf beside the
# executables. Qt still finds its plugins in the executables' folder.
find_path(PERONIK_QT_TRANSLATIONS qtbase_pl.qm PATHS /usr/share/qt6/translations
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(PERONIK_QT_TRANSLATIONS)
    set(qt_translations)
    foreach(lang pl cs hu)
        list(APPEND qt_translations "${PERONIK_QT_TRANSLATIONS}/qt_${lang}.qm" "${PERONIK_QT_TRANSLATIONS}/qtbase_${lang}.qm")
    endforeach()
    install(FILES ${qt_translations} DESTINATION translations)
    file(WRITE "${CMAKE_BINARY_DIR}/package/qt.conf" "[Paths]\nPrefix=.\nPlugins=.\nTranslations=translations\n")
    install(FILES "${CMAKE_BINARY_DIR}/package/qt.conf" DESTINATION .)
else()
    message(WARNING "Qt's translations not found (Debian's qt6-translations-l10n): the Windows package will lack them")
endif()
