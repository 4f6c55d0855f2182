# Debian packages, built the way Debian builds its own: dpkg-buildpackage
# and debhelper, offline, from debian/.
#
#   make deb         build/deb/: turnel, libtorvane3d1, libtorvane3d-dev
#                    and their debug symbols
#   make check-deb   builds them twice, in two folders, and compares them;
#                    runs lintian, desktop-file-validate and appstreamcli;
#                    and uses them unpacked in a throwaway root

DEB_OUT ?= $(BUILD)/deb
DEB_WORK ?= $(BUILD)/deb-work
# The WebAssembly libraries' source packages, fetched before the build.
DEB_SOURCES ?= $(BUILD)/deb-sources

DEB_NEEDS := /usr/bin/dpkg-buildpackage:dpkg-dev /usr/bin/dh:debhelper \
  /usr/bin/git:git
# The checkers, what the packages are used with in the throwaway root, and
# the C compiler of the library's test program.
DEB_CHECK_NEEDS := /usr/bin/lintian:lintian \
  /usr/bin/desktop-file-validate:desktop-file-utils \
  /usr/bin/appstreamcli:appstream \
  /usr/bin/update-mime-database:shared-mime-info /usr/bin/gio:libglib2.0-bin \
  /usr/share/bash-completion/bash_completion:bash-completion \
  /usr/bin/zsh:zsh /usr/bin/gcc:gcc /usr/bin/pkg-config:pkg-config

.PHONY: deb-deps deb-inputs deb check-deb

# The Build-Depends, read from debian/control by apt itself.
deb-deps:
	$(call install_needs,$(DEB_NEEDS),$(NO_RECOMMENDS))
	@dpkg-checkbuilddeps >/dev/null 2>&1 || { \
	  echo "installing the Build-Depends"; \
	  scripts/apt-get.sh update -qq && DEBIAN_FRONTEND=noninteractive \
	    scripts/apt-get.sh build-dep -y -qq $(NO_RECOMMENDS) ./ >/dev/null; }

# What the package build would otherwise download: the page's npm packages
# and the source packages of its WebAssembly libraries. The font comes from
# the Build-Depends.
deb-inputs: deb-deps studio-npm
	@$(EM_ENV) scripts/wasm-libs.sh --fetch $(DEB_SOURCES)

deb: deb-inputs
	scripts/build-deb.sh $(DEB_WORK)/turnel $(DEB_SOURCES) $(DEB_OUT)

check-deb: deb-inputs studio-browser
	$(call install_needs,$(DEB_CHECK_NEEDS),$(NO_RECOMMENDS))
	scripts/check-deb.sh $(BUILD)/deb-check $(DEB_SOURCES) $(DEB_OUT)
