# Installs the Debian packages the game needs to build, run and test.
# Sourced by scripts/run and scripts/test. As root it installs what is missing
# with apt-get; otherwise it prints the one command to run and stops.
FR_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libepoxy-dev libglm-dev libimgui-dev
  libbullet-dev libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev libnotify-dev
  fonts-dejavu-core xdg-utils
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth libcpp-httplib-dev dbus-daemon
)

fr_install_deps() {
  local missing=()
  local p
  for p in "${FR_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || { echo "apt-get update failed"; exit 1; }
  apt-get install -y -qq --no-install-recommends "${missing[@]}" || { echo "apt-get install failed"; exit 1; }
}

# Parallel build and test jobs: FR_JOBS when set (several builds sharing one
# machine), else one per core.
fr_jobs() {
  if [[ "${FR_JOBS:-}" =~ ^[1-9][0-9]*$ ]]; then
    echo "$FR_JOBS"
    return
  fi
  nproc 2>/dev/null || echo 2
}
