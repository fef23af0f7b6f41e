# Run by CPack on the staging tree before it is packed: Debian policy wants the copyright and
# changelog under usr/share/doc/<package> and manual pages compressed with gzip -9n, so that the
# package stays byte-for-byte reproducible.
find_program(GZIP gzip REQUIRED)
set(root ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT EXISTS ${root}/bin/veltrano)
  message(FATAL_ERROR "The staging tree ${root} holds no bin/veltrano")
endif()
set(doc ${root}/share/doc/${CPACK_PACKAGE_NAME})
file(MAKE_DIRECTORY ${doc})
file(COPY_FILE ${CPACK_VELTRANO_DEBIAN_DIR}/copyright ${doc}/copyright)
# string(TIMESTAMP) honours SOURCE_DATE_EPOCH for reproducible builds.
string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(READ ${CPACK_VELTRANO_DEBIAN_DIR}/changelog changes)
file(WRITE ${doc}/changelog.Debian
  "${CPACK_PACKAGE_NAME} (${CPACK_VELTRANO_DEBIAN_VERSION}) unstable; urgency=medium\n\n"
  "${changes}\n -- ${CPACK_PACKAGE_CONTACT}  ${date}\n")
set(man ${root}/${CPACK_VELTRANO_MANDIR}/man1/veltrano.1)
foreach(file ${doc}/changelog.Debian ${man})
  execute_process(COMMAND ${GZIP} -9nf ${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(CHMOD_RECURSE ${root} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
foreach(program ${root}/bin/veltrano ${root}/libexec/veltrano/veltrano-php ${root}/libexec/veltrano/veltrano-tidy)
  file(CHMOD ${program} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
endforeach()
