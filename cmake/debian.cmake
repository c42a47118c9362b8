# SPDX-License-Identifier: GPL-3.0-or-later
# The package build (RULETRA_DEBIAN, the paquete preset): the compiler and
# linker flags Debian builds its own packages with, hardening included
# (bind-now, fortify, stack protector), and binaries stripped while they
# are linked. Nothing rewrites a binary once it is built, so the sound
# module in the package is byte for byte the one the build made.
find_program(RULETRA_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(tipo CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${RULETRA_DPKG_BUILDFLAGS} --get ${tipo}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE banderas OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(banderas_${tipo} UNIX_COMMAND "${banderas}")
endforeach()
add_compile_options(${banderas_CPPFLAGS} ${banderas_CXXFLAGS})
# dpkg-buildflags maps the source folder away; a build folder elsewhere too,
# so that where it was built leaves no trace in the package.
add_compile_options(-ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
# -s strips at link time; the linker script drops .comment, the compiler's
# name and version that every object (the C runtime's too) carries.
add_link_options(${banderas_LDFLAGS} -s -Wl,-T,${CMAKE_SOURCE_DIR}/cmake/sin-comment.ld)
# What is built is what is installed: no run path to rewrite on install.
set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
