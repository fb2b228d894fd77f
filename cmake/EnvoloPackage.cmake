# The Debian package: `cmake --build <build> --target package` makes
# envolo_<version>_<arch>.deb in the build folder, holding what
# `cmake --install` installs, under /usr.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME envolo)
set(CPACK_PACKAGE_VENDOR "Les auteurs d'Envolo")
set(CPACK_PACKAGE_CONTACT "Les auteurs d'Envolo <${ENVOLO_SUPPORT_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "impression d'enveloppes et de planches d'étiquettes")
# The long description, in lines as the package's control file keeps them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Envolo imprime l'adresse du destinataire et le tampon de l'expéditeur sur"
  "une enveloppe (onze formats courants ou une taille choisie), avec un carnet"
  "d'adresses protégé par un mot de passe, la vérification des adresses selon"
  "la norme postale française, et l'impression en série depuis un fichier CSV"
  "ou vCard, sur des enveloppes ou des planches d'étiquettes A4, aussi en ligne"
  "de commande (envolo-serie). Le programme est en français.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ENVOLO_WEB_ADDRESS})
# The libraries the programs load (Qt, libcups, SQLCipher, ICU) are read
# from the binaries by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the binaries do not name: the help and the About box's links open
# through xdg-open, the default fonts have Arial's metrics, and Qt's own
# dialogs speak French with its translations. Envolo runs without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-liberation, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
