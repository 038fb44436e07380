#!/bin/sh
# Runs a command as the unprivileged user nobody (65534) when started as
# root, as CI is, so that file permissions bind it; an ordinary user runs the
# command as itself. The test binary and the temporary folder must be usable
# by nobody (they are: the build tree is world-readable, /tmp is shared).
if [ "$(id -u)" = 0 ]; then
  exec setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
fi
exec "$@"
