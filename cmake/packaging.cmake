# Installing and the Debian package. The installed program folder has the
# shape of build/dist: <root>/Version.ini and <root>/language/mysetup.ini (the
# installed defaults), <root>/Z100 with the programs, language files and
# template, so a sibling version folder is found as in the dist folder. Users
# start the programs through links in bin/; their settings live in their own
# data folder (the settings-per-user marker says so).
include(GNUInstallDirs)

set(KRV_INSTALL_ROOT "lib/krv26t" CACHE STRING
    "Folder, under the prefix, that holds the read-only settings root and program folder")
set(KRV_HOMEPAGE "https://krv26t.example" CACHE STRING
    "The project's web address, for the AppStream data")
set(KRV_APP_ID "org.krv26t.krv26t")
set(KRV_INSTALL_PROGRAM_DIR "${KRV_INSTALL_ROOT}/Z100")

install(TARGETS krv26t krv26t-cli RUNTIME DESTINATION ${KRV_INSTALL_PROGRAM_DIR})
install(FILES data/language/english.ini data/language/chinese.ini
        DESTINATION ${KRV_INSTALL_PROGRAM_DIR}/language)
install(FILES ${KRV_PROGRAM_DIR}/Init/KRV26T_1.dat DESTINATION ${KRV_INSTALL_PROGRAM_DIR}/Init)
# The factory workstations' names: empty as shipped, so the hex tool is never offered.
install(FILES data/Workstations.ini DESTINATION ${KRV_INSTALL_PROGRAM_DIR})
install(FILES data/Version.ini data/settings-per-user DESTINATION ${KRV_INSTALL_ROOT})
install(FILES data/mysetup.ini DESTINATION ${KRV_INSTALL_ROOT}/language)
if(TARGET radiosim)
    install(PROGRAMS $<TARGET_FILE:radiosim> DESTINATION ${CMAKE_INSTALL_BINDIR}
            RENAME krv26t-radiosim)
endif()

# bin/krv26t and bin/krv26t-cli are relative links: the programs resolve
# their own folder through /proc/self/exe, so they find their files wherever
# the tree was unpacked.
file(RELATIVE_PATH KRV_BIN_TO_PROGRAM "/prefix/${CMAKE_INSTALL_BINDIR}"
     "/prefix/${KRV_INSTALL_PROGRAM_DIR}")
install(CODE "
    set(bindir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${bindir}\")
    foreach(program krv26t krv26t-cli)
        message(STATUS \"Linking: \${bindir}/\${program}\")
        file(CREATE_LINK \"${KRV_BIN_TO_PROGRAM}/\${program}\" \"\${bindir}/\${program}\" SYMBOLIC)
    endforeach()
")

# The desktop's menu entry, icon, AppStream data and manual pages.
configure_file(data/desktop/${KRV_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/desktop/${KRV_APP_ID}.metainfo.xml @ONLY)
install(FILES data/desktop/${KRV_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${KRV_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/desktop/${KRV_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The PNGs are rendered from the SVG and kept in the sources, so the build
# needs no renderer: rsvg-convert -w 48 -h 48 <id>.svg -o <id>-48.png (and 256).
foreach(size 48 256)
    install(FILES data/desktop/${KRV_APP_ID}-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${KRV_APP_ID}.png)
endforeach()
foreach(page krv26t krv26t-cli krv26t-radiosim)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.1.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
        COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/docs/man/${page}.1 > ${CMAKE_BINARY_DIR}/man/${page}.1.gz
        DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/${page}.1
        COMMENT "Compressing the manual page ${page}(1)")
    list(APPEND KRV_MAN_PAGES ${CMAKE_BINARY_DIR}/man/${page}.1.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${KRV_MAN_PAGES})
install(FILES ${KRV_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Everything the install rules take, for scripts/package.sh to build alone.
add_custom_target(installed_files)
add_dependencies(installed_files krv26t krv26t-cli templates man_pages)
if(TARGET radiosim)
    add_dependencies(installed_files radiosim)
endif()
# Installing builds only what it installs (scripts/package.sh builds
# installed_files first), not the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# cpack -G DEB in the build folder, or scripts/package.sh.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "krv26t")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The KRV26T software developers")
set(CPACK_PACKAGE_CONTACT "KRV26T software developers <maintainers@krv26t.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "programming software for KRV26T hand-held UHF radios")
# The summary above is the description's first line; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Edit the codeplug of a KRV26T hand-held UHF radio (channels, FM presets,
optional features, DTMF, scan, alert, keys and embedded message) and read it
from and write it to the radio over a serial programming cable.
.
The package holds the desktop program (krv26t), a command-line tool for
scripts (krv26t-cli) and a simulated radio (krv26t-radiosim) to try
everything without hardware. Texts come in English and Chinese.")
set(CPACK_DEBIAN_PACKAGE_SECTION "hamradio")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KRV_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # krv26t_<version>_<arch>.deb
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
include(CPack)
