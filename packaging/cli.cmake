# orvanta-cli in the package: the program, its manual page and its bash
# completion. Included by packaging/CMakeLists.txt after the manual pages.
install(TARGETS orvanta-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
configure_file(man/orvanta-cli.1.in ${gen}/man/orvanta-cli.1 @ONLY)
orvanta_gzip(${gen}/man/orvanta-cli.1 ${gen}/man/orvanta-cli.1.gz)
install(FILES ${gen}/man/orvanta-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The completion as cli/CMakeLists.txt has the build write it.
install(FILES ${ORVANTA_CLI_COMPLETION}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
# One poll service per reader (systemctl enable --now orvanta-poll@door1);
# under /usr/lib whatever the prefix, where systemd reads packaged units.
install(FILES systemd/orvanta-poll@.service DESTINATION lib/systemd/system)
