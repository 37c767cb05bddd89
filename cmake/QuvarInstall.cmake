# Install rules: the shared library, its header and the host program in the
# GNU locations, and a package config so that a consumer's find_package(quvar)
# gives the imported target quvar::quvar.
include(CMakePackageConfigHelpers)

set(QUVAR_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/quvar)

# The installed host program finds the installed library beside it.
set_target_properties(quvar_host PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")

install(TARGETS quvar EXPORT quvarTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS quvar_host RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/include/quvar.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT quvarTargets NAMESPACE quvar:: DESTINATION ${QUVAR_PACKAGE_DIR})

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/quvarConfig.cmake.in
  ${PROJECT_BINARY_DIR}/quvarConfig.cmake INSTALL_DESTINATION ${QUVAR_PACKAGE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/quvarConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/quvarConfig.cmake ${PROJECT_BINARY_DIR}/quvarConfigVersion.cmake
  DESTINATION ${QUVAR_PACKAGE_DIR})
