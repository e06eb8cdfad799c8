'use strict';
// A bare WebSocket relay on the same library as the room server (ws), for the room server's
// benchmark: every binary message goes to every other connection, then back to its sender, as the
// room does with a participant's send, without the room's framing, checks or order. What it
// measures is what two hops cost on this stack. HOST and PORT as for the room server; with
// OWN_COPY=0 a message goes to the others only, and the round trip is two bare echoes' worth.

const { WebSocketServer } = require('ws');

const host = process.env.HOST || '127.0.0.1';
const port = Number(process.env.PORT || 2568);
const ownCopy = process.env.OWN_COPY !== '0';
const server = new WebSocketServer({ host, port, maxPayload: 65536, perMessageDeflate: false });
const sockets = new Set();
server.on('connection', (socket) => {
  sockets.add(socket);
  socket.on('close', () => sockets.delete(socket));
  socket.on('message', (data, isBinary) => {
    for (const other of sockets) {
      if (other !== socket) other.send(data, { binary: isBinary });
    }
    if (ownCopy) socket.send(data, { binary: isBinary });
  });
});
server.on('listening', () => console.log(`relay listening on ${host}:${server.address().port}`));
