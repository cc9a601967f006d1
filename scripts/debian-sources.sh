# Libraries built from Debian's own source packages, for the builds that need them built their
# own way (the browser build's, the fuzzers' instrumented ones). Sourced by scripts/build-*-deps.sh,
# which set OUT (the build folder), SRC (unpacked sources), STAMPS (what is built) and the
# functions say and fail first.

# A deb-src list for the mirror and suites the machine already installs from, so
# `apt-get source` fetches the very versions of the installed -dev packages.
ensure_deb_src() {
  local list=/etc/apt/sources.list.d/skyrig-deb-src.sources
  local listed
  listed=$(apt-cache showsrc zlib 2>/dev/null || true)
  if [ -n "$listed" ]; then return; fi
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  say "adding $list"
  $sudo tee "$list" >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  $sudo apt-get update -qq
}

# The source versions the lists offer for a package, newest first. A mirror may list a version
# whose files it no longer holds, so each is tried in turn.
source_versions() {
  apt-cache showsrc "$1" | awk '/^Version:/ {print $2}' | sort -V -r -u
}

# Where a version's source is unpacked. A version's epoch ("1:2.1.5-2") is left out of the
# name: make cannot build in a folder whose path holds a colon.
source_dir() {
  echo "$SRC/$1-${2#*:}"
}

# Unpacks a source package once into $SRC/<name>-<version>/tree; fails when the mirror does
# not have that version's files.
fetch_source() {
  local pkg=$1 version=$2 dir
  dir=$(source_dir "$1" "$2")
  [ -d "$dir/tree" ] && return 0
  rm -rf "$dir" && mkdir -p "$dir"
  if ! (cd "$dir" && apt-get source -qq --only-source "$pkg=$version" >/dev/null 2>&1); then
    rm -rf "$dir"
    return 1
  fi
  mv "$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1)" "$dir/tree"
}

# build_one <name> <source package> <function> [recipe]: runs the function in the unpacked
# source of the newest version the mirror has, unless a stamp says one of the offered versions
# is built by this recipe. A recipe (r2, r3, ...) names a change to the function, so that a
# library built the old way is built again.
build_one() {
  local name=$1 pkg=$2 step=$3 recipe=${4:+-$4} versions version="" v
  versions=$(source_versions "$pkg")
  [ -n "$versions" ] || fail "no source package $pkg in the apt lists"
  for v in $versions; do
    if [ -f "$STAMPS/$name-$v$recipe" ]; then say "$name $v is built"; return; fi
  done
  for v in $versions; do
    if fetch_source "$pkg" "$v"; then version=$v; break; fi
    say "$pkg $v is listed but not on the mirror; trying an older one"
  done
  [ -n "$version" ] || fail "apt-get source $pkg failed for every version"
  local tree
  tree=$(source_dir "$pkg" "$version")/tree
  say "building $name $version"
  local started=$SECONDS
  (cd "$tree" && $step) > "$OUT/$name.log" 2>&1 || {
    tail -30 "$OUT/$name.log" >&2; fail "$name failed; the end of $OUT/$name.log is above"; }
  rm -f "$STAMPS/$name"-*
  touch "$STAMPS/$name-$version$recipe"
  say "$name $version done in $((SECONDS - started)) s"
}
