'use strict';
// The room server battle clients meet on. HOST (default 127.0.0.1) and PORT (default 2567) say
// where it listens; it prints one line when it does. With REDIS_URL, several such processes share
// matchmaking and rooms through that Redis; PUBLIC_ADDRESS ("host:port", default the address it
// listens on) is where clients reach the rooms made in this one.

const http = require('http');
const { Server } = require('@colyseus/core');
const { WebSocketTransport } = require('@colyseus/ws-transport');
const { BattleRoom, LOBBY_PREFIX, setPublicAddress } = require('./BattleRoom');

const host = process.env.HOST || '127.0.0.1';
const port = Number(process.env.PORT || 2567);
const maxMessageBytes = Number(process.env.MAX_MESSAGE_BYTES) > 0 ? Number(process.env.MAX_MESSAGE_BYTES) : 65536;
const maxRequestBytes = Number(process.env.MAX_OPTION_BYTES) > 0 ? 4 * Number(process.env.MAX_OPTION_BYTES) : 65536;

const httpServer = http.createServer();
// Every path but the matchmaker's: a plain answer, which tells a client the server is there.
httpServer.on('request', (req, res) => {
  res.writeHead(404, { 'Content-Type': 'text/plain' });
  res.end('room server\n');
});

const shared = {};
if (process.env.REDIS_URL) {
  const { RedisPresence } = require('@colyseus/redis-presence');
  const { RedisDriver } = require('@colyseus/redis-driver');
  shared.presence = new RedisPresence(process.env.REDIS_URL);
  shared.driver = new RedisDriver(process.env.REDIS_URL);
}

const gameServer = new Server({
  greet: false,
  ...shared,
  transport: new WebSocketTransport({ server: httpServer, maxPayload: maxMessageBytes }),
});

// Random joins match the exact maximum and every lobby value the client expects; the lobby keys
// are the clients' own, so each "lobby.<key>" option is a filter too.
const battle = gameServer.define('battle', BattleRoom).filterBy(['maxPlayers']);
const fixedFilters = battle.getFilterOptions.bind(battle);
battle.getFilterOptions = (options) => {
  const filters = fixedFilters(options);
  for (const key of Object.keys(options)) {
    if (key.startsWith(LOBBY_PREFIX) && typeof options[key] === 'string') filters[key] = options[key];
  }
  return filters;
};

// A matchmaking request's body is read whole by the matchmaker: one over the cap ends there. (The
// server took the listeners above in when it was made; this one runs before all of them.)
httpServer.prependListener('request', (req) => {
  let received = 0;
  req.on('data', (chunk) => {
    received += chunk.length;
    if (received > maxRequestBytes) {
      console.warn(`a matchmaking request over ${maxRequestBytes} bytes: closed`);
      req.destroy();
    }
  });
});

// A stop signal ends the process within a few seconds, even when the shared Redis has gone and
// the matchmaker's own shutdown would wait on it for ever.
function exitWithin(ms) {
  for (const signal of ['SIGTERM', 'SIGINT']) {
    process.on(signal, () => {
      setTimeout(() => {
        console.warn(`room server: the shutdown did not finish within ${ms} ms; exiting`);
        process.exit(1);
      }, ms).unref();
    });
  }
}
exitWithin(Number(process.env.SHUTDOWN_MS) > 0 ? Number(process.env.SHUTDOWN_MS) : 2000);

gameServer.listen(port, host).then(() => {
  const address = httpServer.address();
  setPublicAddress(process.env.PUBLIC_ADDRESS || `${host}:${address.port}`);
  console.log(`room server listening on ${host}:${address.port}${process.env.REDIS_URL ? ' (shared through Redis)' : ''}`);
}, (error) => {
  console.error(`room server: cannot listen on ${host}:${port}: ${error.message}`);
  process.exit(1);
});
