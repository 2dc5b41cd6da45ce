#!/usr/bin/env python3
"""A line between a game and the services, as players have them: slow, wavering and now and then frozen.

    tools/line-proxy.py --forward 18520:127.0.0.1:18510 --forward 18521:127.0.0.1:18511 --delay 150

Each --forward listens on a port and carries every connection to the target, with the delay added each way
and spread by --waver (0.3 is 30% either way), never out of order. Commands on standard input, one a line:

    cut [SECONDS]   freeze the line: nothing passes and nothing is refused, and what was held goes through
                    when it comes back (after SECONDS, or at "restore")
    restore         end a freeze
    delay MS        the one-way delay from now on

Every event is written to standard output with the seconds since the start, so a game's log can be laid
beside it.
"""

import argparse
import asyncio
import random
import sys
import time

START = time.monotonic()


def say(text):
    print(f"{time.monotonic() - START:9.3f} {text}", flush=True)


class Line:
    def __init__(self, delay, waver, seed):
        self.delay = delay
        self.waver = waver
        self.random = random.Random(seed)
        self.frozen = asyncio.Event()
        self.frozen.set()  # Set while the line is up.
        self.restore_task = None

    def one_way(self):
        return self.delay * self.random.uniform(1 - self.waver, 1 + self.waver)

    def cut(self, seconds):
        self.frozen.clear()
        say(f"cut{f' for {seconds} s' if seconds else ''}")
        if self.restore_task:
            self.restore_task.cancel()
        if seconds:
            self.restore_task = asyncio.get_running_loop().call_later(seconds, self.restore)

    def restore(self):
        if not self.frozen.is_set():
            say("restored")
        self.frozen.set()


async def pump(line, reader, writer, name):
    """Carries one direction. Each chunk is due a delay after it arrived, but never before the one ahead."""
    queue = asyncio.Queue()
    last_due = 0.0

    async def deliver():
        while True:
            due, data = await queue.get()
            if data is None:
                break
            await asyncio.sleep(max(0.0, due - time.monotonic()))
            await line.frozen.wait()
            writer.write(data)
            await writer.drain()
        writer.close()

    sender = asyncio.create_task(deliver())
    try:
        while True:
            await line.frozen.wait()
            data = await reader.read(65536)
            if not data:
                break
            last_due = max(last_due, time.monotonic() + line.one_way())
            queue.put_nowait((last_due, data))
    except ConnectionError:
        pass
    queue.put_nowait((0.0, None))
    try:
        await sender
    except ConnectionError:
        pass
    say(f"{name} closed")


async def serve(line, address, listen_port, host, port):
    async def carry(client_reader, client_writer):
        peer = client_writer.get_extra_info("peername")
        name = f"{listen_port}->{host}:{port} from {peer[1]}"
        try:
            server_reader, server_writer = await asyncio.open_connection(host, port)
        except OSError as error:
            say(f"{name}: {error}")
            client_writer.close()
            return
        say(f"{name} opened")
        await asyncio.gather(pump(line, client_reader, server_writer, name + " up"),
                             pump(line, server_reader, client_writer, name + " down"))

    server = await asyncio.start_server(carry, address, listen_port)
    say(f"listening on {address}:{listen_port} for {host}:{port}")
    return server


async def commands(line):
    loop = asyncio.get_running_loop()
    reader = asyncio.StreamReader()
    await loop.connect_read_pipe(lambda: asyncio.StreamReaderProtocol(reader), sys.stdin)
    while command := (await reader.readline()).decode().split():
        if command[0] == "cut":
            line.cut(float(command[1]) if len(command) > 1 else None)
        elif command[0] == "restore":
            line.restore()
        elif command[0] == "delay" and len(command) == 2:
            line.delay = float(command[1]) / 1000
            say(f"delay {command[1]} ms")
        else:
            say(f"unknown command: {' '.join(command)}")


def forward(text):
    listen, host, port = text.split(":")
    return int(listen), host, int(port)


async def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--forward", type=forward, action="append", required=True,
                        help="LISTEN_PORT:HOST:PORT")
    parser.add_argument("--listen", default="127.0.0.1", help="the address to listen on")
    parser.add_argument("--delay", type=float, default=0, help="one-way delay in milliseconds")
    parser.add_argument("--waver", type=float, default=0.3, help="spread of the delay, as a fraction")
    parser.add_argument("--seed", type=int, default=1)
    options = parser.parse_args()
    line = Line(options.delay / 1000, options.waver, options.seed)
    servers = [await serve(line, options.listen, *each) for each in options.forward]
    await commands(line)
    for server in servers:
        server.close()


if __name__ == "__main__":
    asyncio.run(main())
