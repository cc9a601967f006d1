#!/usr/bin/env bash
# The browser test: puppeteer-core from the lock file (no browser download: it has none), then
# node's test runner on browser_test.mjs against build/web and the native release build.
set -euo pipefail
cd "$(dirname "$0")"
if [ ! -f ../../build/web/index.html ]; then
  echo "web test: build/web/index.html is missing; run 'make web' first" >&2
  exit 1
fi
if [ ! -d node_modules/puppeteer-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
exec node --test --test-concurrency=1 browser_test.mjs devices_test.mjs offline_test.mjs
