# The Debian package, made by CPack from the install rules: dalmiro_<version>_amd64.deb in the
# build folder. Its dependencies are those dpkg-shlibdeps finds for the linked libraries, plus
# what the program loads without linking it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dalmiro)
set(CPACK_PACKAGE_VENDOR Dalmiro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keyword assistant for Taobao 直通车 advertisers")
set(CPACK_PACKAGE_DESCRIPTION
    "Dalmiro 淘词助手 is a desktop assistant for merchants who advertise on Taobao's
pay-per-click platform 直通车. The merchant signs in to the back office inside
the program's own browser view; the program then analyses the ranking and
market data of an ad group's keywords and writes bids back, mines new keywords
from a seed word and grades them by their market figures, ranks provinces and
cities in a pasted order list, and moves every list to the clipboard, keyword
files and spreadsheets. It keeps a history of every figure it found.

The interface is Chinese. The package also holds substitute services
(dalmiro-sim, and dalmiro --simulator) to try the program without an account.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Directories CPack creates itself get the usual rwxr-xr-x whatever the umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time rather than linked, so dpkg-shlibdeps cannot see them: Qt's X11 platform
# plugin, Qt's Chinese texts for its own dialogs, and a font with Chinese characters for the
# whole interface. (The browser engine's helper process comes through its library's shlibs.)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei")

include(CPack)
