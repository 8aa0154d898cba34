#!/usr/bin/env python3
"""From a fresh start in the lobby: claims the first sign-in reward, redeems a
gift code against a loopback gift-code server started here, watches the two
fake adverts from the resource bar, and checks every balance in the save.

    lobby-rewards.py VELMORA VELMORA_SAVE SCRIPT

The server listens on 127.0.0.1 (a free port, handed to the game with
--set gift.host=...), answers at most 8 requests and stops by itself after
120 s; it grants 30 Strength and 50 IQ for the code AB12 and refuses others.
"""
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading
import time

CODE = "AB12"
GIFT = {"ok": True, "status": "redeemed", "claimId": "e2e-1", "gift": {"code": CODE, "name": "新春礼包"},
        "rewards": {"strength": 30, "iq": 50}}


class GiftServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self):
        super().__init__(("127.0.0.1", 0), GiftHandler)
        self.requests = []
        self.lock = threading.Lock()


class GiftHandler(http.server.BaseHTTPRequestHandler):
    timeout = 5

    def log_message(self, *args):
        pass

    def do_POST(self):
        length = min(int(self.headers.get("Content-Length", "0")), 64 * 1024)
        body = self.rfile.read(length).decode("utf-8", "replace")
        with self.server.lock:
            self.server.requests.append({"path": self.path, "type": self.headers.get("Content-Type"), "body": body})
        try:
            code = json.loads(body).get("code")
        except ValueError:
            code = None
        if self.path == "/api/gift/redeem" and code == CODE:
            status, answer = 200, GIFT
        else:
            status, answer = 400, {"ok": False, "message": "礼包码不存在"}
        data = json.dumps(answer, ensure_ascii=False).encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)


def serve_bounded(server, max_requests=8, lifetime=120.0):
    end = time.monotonic() + lifetime
    server.timeout = 0.2
    handled = 0
    while time.monotonic() < end and handled < max_requests and not getattr(server, "stopping", False):
        before = len(server.requests)
        server.handle_request()
        handled += 1 if len(server.requests) > before else 0
    server.server_close()


def fail(message, out=""):
    if out:
        print(out)
    print("lobby-rewards: " + message)
    sys.exit(1)


def stored(save, key):
    entry = save.get(key)
    if entry is None:
        fail("the save has no " + key, json.dumps(save, ensure_ascii=False, indent=1))
    return entry["value"] if isinstance(entry, dict) and "value" in entry else entry


def main():
    velmora, velmora_save, script = sys.argv[1:4]
    server = GiftServer()
    thread = threading.Thread(target=serve_bounded, args=(server,), daemon=True)
    thread.start()
    with tempfile.TemporaryDirectory() as work:
        data = os.path.join(work, "data")
        run = subprocess.run([velmora, "--headless", "--data-dir", data, "--screenshots", os.path.join(work, "shots"),
                              "--script", script, "--set", "gift.host=127.0.0.1:%d" % server.server_address[1]],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=280)
        server.stopping = True
        print(run.stdout)
        if run.returncode != 0:
            fail("the run failed with %d" % run.returncode)
        dump = subprocess.run([velmora_save, "dump", os.path.join(data, "SaveData.local-v1.es3")],
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=60)
        if dump.returncode != 0:
            fail("dump failed", dump.stdout)
        save = json.loads(dump.stdout)
    thread.join(timeout=5)

    # A balance is stored as its base (up to the cap of 100) and the surplus above it.
    # Strength: 100 at the first start, +20 signed in, +30 from the gift, +20 from the
    # advert; IQ: 100, +50 from the gift, +40 from the advert.
    checks = [("Strength", 100), ("0AdditionKey", 70), ("IQ", 100), ("1AdditionKey", 90),
              ("DailySign_SignDay", [0]), ("DailySign_LastClaimDay", 20261218)]
    for key, expected in checks:
        if stored(save, key) != expected:
            fail("%s is %r, expected %r" % (key, stored(save, key), expected), json.dumps(save, ensure_ascii=False))
    identity = stored(save, "GiftInstallIdentity")
    if len(identity) != 32 or any(c not in "0123456789abcdef" for c in identity):
        fail("GiftInstallIdentity is %r" % identity)
    if len(server.requests) != 1:
        fail("the server saw %d requests: %r" % (len(server.requests), server.requests))
    request = server.requests[0]
    expected_body = json.dumps({"code": CODE, "accountId": "apk-install:" + identity}, separators=(",", ":"))
    if request["path"] != "/api/gift/redeem" or request["type"] != "application/json" or request["body"] != expected_body:
        fail("unexpected request %r" % request)
    print("lobby-rewards: signed in, redeemed %s and watched two adverts; Strength 170, IQ 190 in the save" % CODE)


if __name__ == "__main__":
    main()
