#!/usr/bin/env python3
"""Serves the browser game's folder with the headers its threads need.

The threaded build shares its memory between workers (SharedArrayBuffer),
which browsers give only to a cross-origin isolated page: every reply to a
request for this machine's own address carries Cross-Origin-Opener-Policy and
Cross-Origin-Embedder-Policy (other pages cannot be isolated). --no-isolation
leaves them out, to see the page fall back to the game without threads.
"""
import argparse
import functools
import http.server
import re
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
}


LOOPBACK = {"127.0.0.1", "localhost", "[::1]"}


class Handler(http.server.SimpleHTTPRequestHandler):
    isolate = True
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        # A browser isolates only a secure page: over http, only this machine's
        # own address (a phone reaches it through a tunnel). Elsewhere it ignores
        # the headers with an error on the page's console, and the page loads
        # the game built without threads.
        host = re.sub(r":\d+$", "", self.headers.get("Host") or "") if self.headers else ""
        if self.isolate and host in LOOPBACK:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
            self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        # A rebuilt game is fetched again, not taken from the cache.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if not self.server.quiet:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--no-isolation", action="store_true")
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()
    handler = type("SiteHandler", (Handler,), {"isolate": not args.no_isolation})
    server = http.server.ThreadingHTTPServer((args.host, args.port), functools.partial(handler, directory=args.folder))
    server.quiet = args.quiet
    # The port actually taken (0 asks for any free one), for scripts that wait on it.
    print(f"serving {args.folder} at http://{args.host}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
