"""Chat with the user of this agent through the chat service.

The desktop client starts an agent with two entries in its environment:
CHATBOT_SERVICE_URL (the agent endpoint of the chat service, ws:// or wss://) and
AGENT_ACCESS_TOKEN (the token of this run). `connect()` opens the connection and
authenticates; the returned `Chat` sends every kind of message and waits for the
user's replies to interactive messages.

    from modules import agentchat  # the "modules" folder next to agent.py

    with agentchat.connect() as chat:
        chat.send_text("Hello **there**")
        asked = chat.send_interactive(
            "Go on?", buttons=[agentchat.button("yes", "Yes"), agentchat.button("no", "No")])
        reply = chat.wait_reply(asked, timeout=60)
        chat.send_text("You chose %s" % reply["payload"]["id"])

Standard library only (Python 3.11); a small WebSocket client (RFC 6455) is included.
"""

import base64
import hashlib
import json
import os
import socket
import ssl
import struct
import time
import urllib.parse

__all__ = ["ChatError", "Chat", "connect", "button"]

_GUID = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11"
_TEXT, _BINARY, _CLOSE, _PING, _PONG, _CONTINUATION = 0x1, 0x2, 0x8, 0x9, 0xA, 0x0
_MAX_MESSAGE = 16 * 1024 * 1024


class ChatError(Exception):
    """The connection could not be opened, was refused or ended."""


class _WebSocket:
    """A minimal WebSocket client: text frames, ping answers, close; no extensions."""

    def __init__(self, url, timeout):
        parts = urllib.parse.urlsplit(url)
        if parts.scheme not in ("ws", "wss"):
            raise ChatError("not a WebSocket URL: %s" % parts.scheme)
        secure = parts.scheme == "wss"
        host = parts.hostname or "127.0.0.1"
        port = parts.port or (443 if secure else 80)
        raw = socket.create_connection((host, port), timeout=timeout)
        if secure:
            raw = ssl.create_default_context().wrap_socket(raw, server_hostname=host)
        self._sock = raw
        self._buffer = b""
        self._kind, self._message = None, b""
        self._closed = False
        path = parts.path or "/"
        if parts.query:
            path += "?" + parts.query
        self._handshake(host, parts.port, path)

    def _handshake(self, host, port, path):
        key = base64.b64encode(os.urandom(16)).decode("ascii")
        host_header = host if port is None else "%s:%d" % (host, port)
        request = (
            "GET %s HTTP/1.1\r\nHost: %s\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Key: %s\r\nSec-WebSocket-Version: 13\r\n\r\n" % (path, host_header, key)
        )
        self._sock.sendall(request.encode("ascii"))
        while b"\r\n\r\n" not in self._buffer:
            self._fill()
            if len(self._buffer) > 65536:
                raise ChatError("handshake answer too long")
        head, self._buffer = self._buffer.split(b"\r\n\r\n", 1)
        lines = head.decode("latin-1").split("\r\n")
        if len(lines[0].split()) < 2 or lines[0].split()[1] != "101":
            raise ChatError("the service refused the connection: %s" % lines[0])
        headers = {}
        for line in lines[1:]:
            name, _, value = line.partition(":")
            headers[name.strip().lower()] = value.strip()
        expected = base64.b64encode(hashlib.sha1((key + _GUID).encode("ascii")).digest()).decode("ascii")
        if headers.get("sec-websocket-accept") != expected:
            raise ChatError("the service answered the handshake wrongly")

    def _fill(self):
        chunk = self._sock.recv(65536)
        if not chunk:
            self._closed = True
            raise ChatError("the connection was closed")
        self._buffer += chunk

    def _send_frame(self, opcode, payload):
        header = bytes([0x80 | opcode])
        length = len(payload)
        if length < 126:
            header += bytes([0x80 | length])
        elif length < 65536:
            header += bytes([0x80 | 126]) + struct.pack("!H", length)
        else:
            header += bytes([0x80 | 127]) + struct.pack("!Q", length)
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self._sock.sendall(header + mask + masked)

    def send_text(self, text):
        if self._closed:
            raise ChatError("the connection is closed")
        self._send_frame(_TEXT, text.encode("utf-8"))

    def _parse_frame(self):
        """One complete frame taken from the buffer, or None while it is incomplete."""
        buffer = self._buffer
        if len(buffer) < 2:
            return None
        first, second = buffer[0], buffer[1]
        length, offset = second & 0x7F, 2
        if length == 126:
            if len(buffer) < 4:
                return None
            length, offset = struct.unpack("!H", buffer[2:4])[0], 4
        elif length == 127:
            if len(buffer) < 10:
                return None
            length, offset = struct.unpack("!Q", buffer[2:10])[0], 10
        if length > _MAX_MESSAGE:
            raise ChatError("frame too large")
        mask = None
        if second & 0x80:
            if len(buffer) < offset + 4:
                return None
            mask, offset = buffer[offset:offset + 4], offset + 4
        if len(buffer) < offset + length:
            return None
        payload = buffer[offset:offset + length]
        self._buffer = buffer[offset + length:]
        if mask:
            payload = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        return bool(first & 0x80), first & 0x0F, payload

    def _read_frame(self):
        # The buffer is only consumed once a whole frame is in it, so a time-out while
        # waiting for more bytes loses nothing.
        while True:
            frame = self._parse_frame()
            if frame is not None:
                return frame
            self._fill()

    def receive_text(self, timeout):
        """The next text message, or None when `timeout` seconds pass first."""
        deadline = None if timeout is None else time.monotonic() + timeout
        while True:
            remaining = None if deadline is None else deadline - time.monotonic()
            if remaining is not None and remaining <= 0:
                return None
            self._sock.settimeout(remaining)
            try:
                final, opcode, payload = self._read_frame()
            except (socket.timeout, TimeoutError):
                return None
            if opcode == _PING:
                self._send_frame(_PONG, payload)
                continue
            if opcode == _PONG:
                continue
            if opcode == _CLOSE:
                self._closed = True
                raise ChatError("the service closed the connection")
            # A fragmented message is collected across calls.
            if opcode != _CONTINUATION:
                self._kind, self._message = opcode, b""
            self._message += payload
            if len(self._message) > _MAX_MESSAGE:
                raise ChatError("message too large")
            if final:
                kind, message = self._kind, self._message
                self._kind, self._message = None, b""
                if kind == _TEXT:
                    return message.decode("utf-8", errors="replace")

    def close(self):
        if not self._closed:
            try:
                self._send_frame(_CLOSE, struct.pack("!H", 1000))
            except OSError:
                pass
            self._closed = True
        self._sock.close()


def button(button_id, text, action="click", payload=None):
    """One button of an interactive message."""
    entry = {"id": button_id, "action": action, "text": text}
    if payload is not None:
        entry["payload"] = payload
    return entry


class Chat:
    """An open, authenticated connection to the chat of this agent's channel."""

    def __init__(self, url, token, timeout=10):
        self._ws = _WebSocket(url, timeout)
        self._replies = []
        self._ws.send_text(json.dumps({"msg_type": "auth", "access_token": token}))

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        self._ws.close()

    def _next(self, timeout):
        while True:
            text = self._ws.receive_text(timeout)
            if text is None:
                return None
            try:
                frame = json.loads(text)
            except ValueError:
                continue
            if isinstance(frame, dict):
                return frame

    def _send(self, msg_type, content, timeout=10):
        """Sends one message and returns the id the service gave it."""
        self._ws.send_text(json.dumps({"msg_type": msg_type, "content": content}))
        deadline = time.monotonic() + timeout
        while True:
            frame = self._next(max(0.0, deadline - time.monotonic()))
            if frame is None:
                raise ChatError("the service did not confirm the message")
            if frame.get("msg_type") == "receipt":
                return frame.get("id")
            if frame.get("msg_type") == "reply":
                self._replies.append(frame)

    def send_text(self, text):
        """A Markdown text."""
        return self._send("text", {"text": text})

    def send_system(self, text):
        """A system message; a fresh one makes the client refresh the agent's details."""
        return self._send("system", {"text": text})

    def send_interactive(self, title, text="", buttons=None, input_placeholder=None,
                         textarea_placeholder=None, textarea_rows=4):
        """An interactive message with buttons, a text input or a text area."""
        content = {"title": title, "text": text, "buttons": list(buttons or [])}
        if input_placeholder is not None:
            content["input"] = {"placeholder": input_placeholder}
        if textarea_placeholder is not None:
            content["textarea"] = {"placeholder": textarea_placeholder, "rows": int(textarea_rows)}
        return self._send("interactive", content)

    def send_file(self, text, url, filename, size=0):
        """A file on the service, addressed by `url`."""
        return self._send("file", {"text": text, "url": url, "filename": filename, "size": int(size),
                                   "isLocal": False})

    def send_command(self, action):
        """A command for the client, for example "open_browser"; never shown to the user."""
        return self._send("interactive", {"actions": [{"action": action}]})

    def wait_reply(self, message_id, timeout=60):
        """The content of the user's reply to one interactive message ({"reply_msg_id", "payload"}),
        or None when none arrives within `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while True:
            for frame in self._replies:
                content = frame.get("content")
                if isinstance(content, dict) and content.get("reply_msg_id") == message_id:
                    self._replies.remove(frame)
                    return content
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return None
            frame = self._next(remaining)
            if frame is None:
                return None
            if frame.get("msg_type") == "reply":
                self._replies.append(frame)


def connect(url=None, token=None, timeout=10):
    """Opens the chat of this run, by default from CHATBOT_SERVICE_URL and AGENT_ACCESS_TOKEN."""
    url = url or os.environ.get("CHATBOT_SERVICE_URL")
    token = token or os.environ.get("AGENT_ACCESS_TOKEN")
    if not url or not token:
        raise ChatError("CHATBOT_SERVICE_URL and AGENT_ACCESS_TOKEN must be set")
    return Chat(url, token, timeout)
