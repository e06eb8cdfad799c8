'use strict';
// A bare WebSocket echo on the same library as the room server (ws), for the room server's
// benchmark: every binary message goes straight back. HOST and PORT as for the room server.

const { WebSocketServer } = require('ws');

const host = process.env.HOST || '127.0.0.1';
const port = Number(process.env.PORT || 2568);
const server = new WebSocketServer({ host, port, maxPayload: 65536, perMessageDeflate: false });
server.on('connection', (socket) => {
  socket.on('message', (data, isBinary) => socket.send(data, { binary: isBinary }));
});
server.on('listening', () => console.log(`echo listening on ${host}:${server.address().port}`));
