# The install step: the programs in bin, the 3D library and its header where
# a C or C++ program finds them, and a manual page for each program.
#
#   cmake --install build --prefix DIR
include(GNUInstallDirs)

install(TARGETS turnel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET t3m)
  install(TARGETS t3m RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# A DLL goes beside the program that loads it; its import library and the
# shared object of other systems go to lib.
install(TARGETS torvane3d
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES lib3d/torvane3d.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
if(NOT WIN32)
  # Relative, so that the file holds wherever the prefix is put.
  file(RELATIVE_PATH TURNEL_PC_TO_PREFIX
       "/prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/prefix")
  configure_file(cmake/torvane3d.pc.in torvane3d.pc @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/torvane3d.pc
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  install(FILES docs/man/turnel.1 docs/man/t3m.1
          DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# A converter linked against the shared library (not the static one) finds
# it from wherever it is installed.
if(NOT WIN32 AND NOT TURNEL_STATIC_EXE)
  set_target_properties(turnel PROPERTIES
    INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
endif()

# The desktop's part: the .t3m file type, the thumbnailer that draws it, the
# shell completions and, with a page built by make dist-studio and named in
# TURNEL_STUDIO_DIST, the page with its launcher, menu entry and metainfo.
set(TURNEL_STUDIO_DIST "" CACHE PATH
    "A studio page built by make dist-studio, to install with its launcher")
if(NOT WIN32 AND NOT EMSCRIPTEN)
  set(share ${CMAKE_INSTALL_DATADIR})
  install(FILES desktop/turnel.xml DESTINATION ${share}/mime/packages)
  install(FILES desktop/completions/turnel.bash RENAME turnel
          DESTINATION ${share}/bash-completion/completions)
  install(FILES desktop/completions/_turnel
          DESTINATION ${share}/zsh/vendor-completions)
  if(TARGET t3m)
    # A thumbnailer names its program by a full path.
    set(TURNEL_THUMBNAILER
        ${CMAKE_INSTALL_FULL_LIBEXECDIR}/turnel/t3m-thumbnailer)
    configure_file(desktop/t3m.thumbnailer.in t3m.thumbnailer @ONLY)
    install(PROGRAMS desktop/t3m-thumbnailer
            DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/turnel)
    install(FILES ${CMAKE_BINARY_DIR}/t3m.thumbnailer
            DESTINATION ${share}/thumbnailers)
    install(FILES desktop/completions/t3m.bash RENAME t3m
            DESTINATION ${share}/bash-completion/completions)
    install(FILES desktop/completions/_t3m
            DESTINATION ${share}/zsh/vendor-completions)
  endif()
  if(TURNEL_STUDIO_DIST)
    install(FILES ${TURNEL_STUDIO_DIST}/index.html
            ${TURNEL_STUDIO_DIST}/studio.js ${TURNEL_STUDIO_DIST}/studio.css
            DESTINATION ${share}/turnel/studio)
    configure_file(desktop/turnel-studio.in turnel-studio @ONLY)
    install(PROGRAMS ${CMAKE_BINARY_DIR}/turnel-studio
            DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES docs/man/turnel-studio.1
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES desktop/org.turnel.Studio.desktop
            DESTINATION ${share}/applications)
    install(FILES desktop/org.turnel.Studio.metainfo.xml
            DESTINATION ${share}/metainfo)
    install(FILES desktop/org.turnel.Studio.svg
            DESTINATION ${share}/icons/hicolor/scalable/apps)
  endif()
endif()
