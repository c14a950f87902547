#!/usr/bin/env python3
"""Serves the browser game's folder with the headers its threads need.

The threaded build shares its memory between workers (SharedArrayBuffer),
which browsers give only to a cross-origin isolated page: every reply carries
Cross-Origin-Opener-Policy and Cross-Origin-Embedder-Policy. --no-isolation
leaves them out, to see the page explain why it cannot start.
"""
import argparse
import functools
import http.server
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    isolate = True
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        if self.isolate:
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
