'use strict';
// The one room type: a room of battle clients. It carries their messages in one order per room,
// keeps what a late joiner must know, chooses the master client and matches rooms by their
// lobby values. What the messages mean is the clients' business; the room never reads them.

const { Room, matchMaker, ErrorCode, Protocol, ClientState, ServerError, getMessageBytes } = require('@colyseus/core');
// The decoder Colyseus reads room data with: what it cannot read is refused here first.
const { unpack } = require('@colyseus/msgpackr');

// Colyseus' message types of our envelope (see ../src/platform/realtime/ROOM_SERVER.md).
const CLIENT_SEND = 1;
const CLIENT_LISTING = 2;
const SERVER_JOINED = 1;
const SERVER_ENTRY = 2;

// The kinds of entry in a room's order.
const ENTRY_JOINED = 0;
const ENTRY_LEFT = 1;
const ENTRY_MASTER = 2;
const ENTRY_DATA = 3;

// Colyseus' framing codes the room accepts from a client.
const CODE_JOIN_ROOM = 10;
const CODE_LEAVE_ROOM = 12;
const CODE_ROOM_DATA = 13;

// Close codes for a connection the room ends.
const CLOSE_MALFORMED = 4400;
const CLOSE_UNCONFIRMED = 4408;
const CLOSE_KEPT_FULL = 4413;
const CLOSE_RATE = 4429;
const CLOSE_SERVER_KEPT_FULL = 4507;
// The matchmaking error of a creation from an address that has its rooms already.
const ERROR_ROOMS_PER_ADDRESS = 4430;

const LOBBY_PREFIX = 'lobby.';
// Kept entries and bytes that joins may take above the cap of kept data.
const JOIN_RESERVE_ENTRIES = 3000;
const JOIN_RESERVE_BYTES = 1024 * 1024;
const MAX_NAME_BYTES = 64;
// What a kept entry costs the process beyond its data (the entry, its buffer's object and the
// allocator's share), counted against the server's bound on what all its rooms keep.
const KEPT_ENTRY_COST = 512;
// The option the matchmaker's check puts the requesting address in (whatever the client sent there).
const ADDRESS_OPTION = '\u0000address';

// What every room of this process keeps, as counted against MAX_SERVER_KEPT_BYTES, and how many
// rooms each address made that are still open.
const serverKept = { bytes: 0 };
const roomsByAddress = new Map();

function limits() {
  const num = (name, fallback) => {
    const v = Number(process.env[name]);
    return Number.isFinite(v) && v > 0 ? v : fallback;
  };
  return {
    messageBytes: num('MAX_MESSAGE_BYTES', 65536),
    // Messages a connection may send in one second.
    messagesPerSecond: num('MAX_MESSAGES_PER_SECOND', 1000),
    optionBytes: num('MAX_OPTION_BYTES', 16384),
    // What a room keeps for late joiners, in bytes of data and in entries. A joiner gets all of it
    // in one message, which must stay well inside the client's 64 MiB frame limit.
    keptBytes: num('MAX_KEPT_BYTES', 16 * 1024 * 1024),
    keptEntries: num('MAX_KEPT_ENTRIES', 20000),
    // What may wait for one connection in its socket's buffer; past it the connection is dropped
    // and the room goes on.
    unsentBytes: num('MAX_UNSENT_BYTES', 32 * 1024 * 1024),
    // What all rooms of the process keep, each entry counted with KEPT_ENTRY_COST.
    serverKeptBytes: num('MAX_SERVER_KEPT_BYTES', 128 * 1024 * 1024),
    // Rooms one address may have open at once.
    roomsPerAddress: num('MAX_ROOMS_PER_ADDRESS', 16),
    // How long a seat may go unconfirmed: from the matchmaking answer to the socket, and from
    // the socket to the answer of the join.
    seatConfirmMs: num('SEAT_CONFIRM_MS', 5000),
  };
}

// A room's id is "r" and the hex of its name: any name fits the matchmaking routes' characters.
function roomIdOf(name) {
  return 'r' + Buffer.from(name, 'utf8').toString('hex');
}

function isBytes(v) {
  return v instanceof Uint8Array;
}

class Malformed extends Error {}

// A kept entry's own copy of its data. Small copies come from Node's shared pool, whose blocks also
// hold short-lived frames and would stay alive with the entry; mid-sized ones get their own.
function keepCopy(bytes) {
  if (bytes.length < 256) return Buffer.from(bytes);
  const copy = Buffer.allocUnsafeSlow(bytes.length);
  copy.set(bytes);
  return copy;
}

function entryCost(bytes) {
  return bytes + KEPT_ENTRY_COST;
}

// The msgpack of a send, [keep, bin], from `offset` to the frame's end: where the payload starts
// and whether it is kept; null for any other form or a length that is not what is there.
function readSend(buffer, offset) {
  if (buffer.length < offset + 4 || buffer[offset] !== 0x92) return null;
  const flag = buffer[offset + 1];
  if (flag !== 0xc2 && flag !== 0xc3) return null;
  const tag = buffer[offset + 2];
  let length;
  let start;
  if (tag === 0xc4) {
    length = buffer[offset + 3];
    start = offset + 4;
  } else if (tag === 0xc5 && buffer.length >= offset + 5) {
    length = buffer.readUInt16BE(offset + 3);
    start = offset + 5;
  } else if (tag === 0xc6 && buffer.length >= offset + 7) {
    length = buffer.readUInt32BE(offset + 3);
    start = offset + 7;
  } else {
    return null;
  }
  if (start + length !== buffer.length) return null;
  return { keep: flag === 0xc3, start };
}

// An unsigned value after the tag of its width (8, 16 or 32 bits); the offset after it.
function writeSized(head, n, value, tag8, tag16, tag32) {
  if (value < 0x100) {
    head[n++] = tag8;
    head[n++] = value;
  } else if (value < 0x10000) {
    head[n++] = tag16;
    head.writeUInt16BE(value, n);
    n += 2;
  } else {
    head[n++] = tag32;
    head.writeUInt32BE(value, n);
    n += 4;
  }
  return n;
}

// The frame of an entry [kind, actor, bin] as Colyseus packs it (ROOM_DATA, SERVER_ENTRY, then the
// msgpack), written around the payload's bytes.
function entryFrame(kind, actor, payload) {
  return entryWire(kind, actor, payload).subarray(WIRE_HEAD_BYTES_MAX);
}

// The most a WebSocket frame's head takes from a server (no mask): two bytes and a 64-bit length.
const WIRE_HEAD_BYTES_MAX = 10;

// An entry's frame with room in front for the WebSocket head, which writeWire fills in.
function entryWire(kind, actor, payload) {
  const head = Buffer.allocUnsafe(16);
  let n = 0;
  head[n++] = Protocol.ROOM_DATA;
  head[n++] = SERVER_ENTRY;
  head[n++] = 0x93;
  head[n++] = kind;
  if (actor < 0x80) {
    head[n++] = actor;
  } else {
    n = writeSized(head, n, actor, 0xcc, 0xcd, 0xce);
  }
  const length = payload.length;
  n = writeSized(head, n, length, 0xc4, 0xc5, 0xc6);
  const wire = Buffer.allocUnsafe(WIRE_HEAD_BYTES_MAX + n + length);
  head.copy(wire, WIRE_HEAD_BYTES_MAX, 0, n);
  payload.copy(wire, WIRE_HEAD_BYTES_MAX + n);
  return wire;
}

// The WebSocket frame (one binary message, final, unmasked) of what entryWire made, its head
// written into the room left in front: the bytes that ws would write for it, made once for everyone.
function wireFrame(wire) {
  const length = wire.length - WIRE_HEAD_BYTES_MAX;
  let start;
  if (length < 126) {
    start = WIRE_HEAD_BYTES_MAX - 2;
    wire[start + 1] = length;
  } else if (length < 0x10000) {
    start = WIRE_HEAD_BYTES_MAX - 4;
    wire[start + 1] = 126;
    wire.writeUInt16BE(length, start + 2);
  } else {
    start = 0;
    wire[1] = 127;
    wire.writeUInt32BE(0, 2);
    wire.writeUInt32BE(length, 6);
  }
  wire[start] = 0x82;
  return wire.subarray(start);
}

// Writes a frame's WebSocket bytes straight onto a joined connection's socket, as ws would, when
// nothing ws holds for it could come out of order (no compressed or pending message before it).
// False when the connection takes its frames through Colyseus instead (joining, closing, or ws busy).
function writeWire(member, frameWire) {
  const ws = member.ref;
  if (member.state === ClientState.JOINING || !ws || ws.readyState !== 1) return false;
  const socket = ws._socket;
  const sender = ws._sender;
  if (!socket || socket.destroyed || !sender || sender._state !== 0 || !Array.isArray(sender._queue) || sender._queue.length !== 0) {
    return false;
  }
  socket.write(frameWire);
  return true;
}

const WRITES = Symbol('what a connection was written this tick');
const WROTE = 1;
const CORKED = 2;

// The first frame a connection is sent in one turn of the event loop leaves at once; what follows it
// in the same turn (every frame relayed from one read of a sender's socket) is held and leaves in one
// write at the turn's end, instead of one write a frame. Called before each frame is queued.
function holdWrites(member) {
  const socket = member.ref && member.ref._socket;
  if (!socket || typeof socket.cork !== 'function') return;
  if (!socket[WRITES]) {
    socket[WRITES] = WROTE;
    process.nextTick(releaseWrites, socket);
  } else if (socket[WRITES] === WROTE) {
    socket[WRITES] = CORKED;
    socket.cork();
  }
}

function releaseWrites(socket) {
  const corked = socket[WRITES] === CORKED;
  socket[WRITES] = 0;
  if (corked) socket.uncork();
}

function bytesOption(options, key, max) {
  const v = options[key];
  if (v === undefined) return Buffer.alloc(0);
  if (typeof v !== 'string' || v.length > Math.ceil(max / 3) * 4 || !/^[A-Za-z0-9+/]*={0,2}$/.test(v)) {
    throw new Malformed(`option ${key} is not base64 of at most ${max} bytes`);
  }
  return Buffer.from(v, 'base64');
}

function checkFlag(v, what) {
  if (typeof v !== 'boolean') throw new Malformed(`${what} is not a boolean`);
  return v;
}

function checkMax(v) {
  if (!Number.isInteger(v) || v < 0 || v > 1000) throw new Malformed('maxPlayers is not a count from 0 to 1000');
  return v;
}

// The lobby values' filter fields: "lobby.<key>" to the value's text, as the client wrote them.
function lobbyFilters(source, maxBytes) {
  const out = {};
  let total = 0;
  for (const [k, v] of Object.entries(source)) {
    if (!k.startsWith(LOBBY_PREFIX)) continue;
    if (typeof v !== 'string') throw new Malformed(`${k} is not a string`);
    total += k.length + v.length;
    if (total > maxBytes) throw new Malformed('the lobby values are too long');
    out[k] = v;
  }
  return out;
}

// Where clients reach this process ("host:port"): a room made here tells joiners that come in
// through another process of the same matchmaking to connect here.
let publicAddress;
function setPublicAddress(address) {
  publicAddress = address;
}

class BattleRoom extends Room {
  // Every matchmaking request passes here before a seat is reserved or a room made: a join option
  // that is not base64 gets no seat, and a creation learns the address it came from (the socket's,
  // never a header the client wrote).
  static async onAuth(token, options, context) {
    bytesOption(options, 'join', limits().optionBytes);
    const socket = context && context.req && context.req.socket;
    options[ADDRESS_OPTION] = (socket && socket.remoteAddress) || '';
    return true;
  }

  async onCreate(options) {
    this.limits = limits();
    const name = typeof options.name === 'string' ? options.name : `room-${this.roomId}`;
    if (name.length === 0 || Buffer.byteLength(name, 'utf8') > MAX_NAME_BYTES) {
      throw new Error(`a room name is 1 to ${MAX_NAME_BYTES} bytes`);
    }
    this.name = name;
    this.roomId = roomIdOf(name);
    this.listing.roomId = this.roomId;
    if (publicAddress) this.listing.publicAddress = publicAddress;
    const address = typeof options[ADDRESS_OPTION] === 'string' ? options[ADDRESS_OPTION] : '';
    const open = roomsByAddress.get(address) || 0;
    if (open >= this.limits.roomsPerAddress) {
      console.warn(`a room from ${address} refused: it has ${open} rooms open`);
      throw new ServerError(ERROR_ROOMS_PER_ADDRESS, `too many rooms: ${open} rooms from this address are open, the most there may be`);
    }
    // A server that could not keep one more entry of the largest size makes no new room.
    if (!this.serverKeptFits(this.limits.messageBytes)) {
      throw new ServerError(CLOSE_SERVER_KEPT_FULL, 'the server keeps all it can: no new room');
    }
    // Every process of the matchmaking shares its rooms: a name is taken wherever its room is.
    if ((await matchMaker.query({ roomId: this.roomId })).length > 0) {
      throw new Error(`a room '${name}' exists`);
    }
    this.creator = typeof options.creator === 'string' ? options.creator : '';
    this.nextActor = 1;
    this.master = 0;
    this.members = new Map(); // actor -> client, in joining order
    this.kept = [];
    this.keptBytes = 0;
    this.keptCost = 0;
    this.autoDispose = true;
    const listing = this.readListing(options);
    this.applyListing(listing);
    this.initial = bytesOption(options, 'initial', this.limits.optionBytes);
    // A seat that is never confirmed is given up and freed within the limit.
    this.setSeatReservationTime(this.limits.seatConfirmMs / 1000);
    this.onMessage(CLIENT_SEND, (client, message) => this.relay(client, message));
    this.onMessage(CLIENT_LISTING, (client, message) => this.updateListing(client, message));
    this.address = address;
    roomsByAddress.set(address, open + 1);
  }

  onDispose() {
    if (this.address === undefined) return;
    const open = (roomsByAddress.get(this.address) || 1) - 1;
    if (open > 0) {
      roomsByAddress.set(this.address, open);
    } else {
      roomsByAddress.delete(this.address);
    }
    serverKept.bytes -= this.keptCost;
    this.keptCost = 0;
    this.kept = [];
  }

  // Options of a creation or a listing change, checked.
  readListing(source) {
    return {
      visible: source.visible === undefined ? true : checkFlag(source.visible, 'visible'),
      open: source.open === undefined ? true : checkFlag(source.open, 'open'),
      maxPlayers: source.maxPlayers === undefined ? 0 : checkMax(source.maxPlayers),
      lobby: bytesOption(source, 'lobby', this.limits.optionBytes),
      filters: lobbyFilters(source, this.limits.optionBytes),
    };
  }

  applyListing(listing) {
    const previous = this.listingState;
    this.listingState = listing;
    this.maxClients = listing.maxPlayers > 0 ? listing.maxPlayers : Infinity;
    const set = { maxPlayers: listing.maxPlayers };
    if (previous) {
      for (const k of Object.keys(previous.filters)) set[k] = undefined;
    }
    Object.assign(set, listing.filters);
    // The filter fields sit on the listing itself, where the matchmaker's queries look.
    Object.assign(this.listing, set);
    if (!listing.open) {
      this.lock();
    } else if (this.locked && this._lockedExplicitly) {
      this.unlock();
      if (this.hasReachedMaxClients()) this.lock(true);  // full: locked as the server locks a full room
    }
    this.setPrivate(!listing.visible);
    if (this._internalState === 1) this.listing.save();
  }

  // The socket of a reserved seat has connected. It takes no part in the room (no actor, no
  // entries, no one told of it) until it answers the join, and that answer must come in time.
  onJoin(client, options) {
    const join = bytesOption(options, 'join', this.limits.optionBytes);
    if (!this.keptFits(join.length, true)) throw new Error('the room keeps all it can: no one joins it any more');
    if (!this.serverKeptFits(join.length, true)) throw new Error('the server keeps all it can: no one joins a room any more');
    client.userData = { actor: 0, join, creator: options.creator, window: 0, count: 0, dropped: false, closing: false };
    client.userData.unconfirmed = this.clock.setTimeout(() => {
      if (client.state === ClientState.JOINING) {
        this.reject(client, CLOSE_UNCONFIRMED, `the join was not answered within ${this.limits.seatConfirmMs} ms: the seat is freed`);
      }
    }, this.limits.seatConfirmMs);
  }

  // The join answered: the connection becomes a participant, and everyone learns of it.
  seat(client) {
    const data = client.userData;
    data.unconfirmed.clear();
    const actor = this.nextActor++;
    data.actor = actor;
    this.members.set(actor, client);
    this.append(ENTRY_JOINED, actor, data.join, true, client);
    if (this.master === 0) {
      this.master = actor;
      this.append(ENTRY_MASTER, actor, Buffer.alloc(0), true, client);
    }
    // The creator's first message (the room's initial properties) follows its own entries.
    const created = this.creator !== '' && data.creator === this.creator && this.initial !== null;
    if (created) {
      if (this.initial.length > 0) this.append(ENTRY_DATA, actor, this.initial, true, client);
      this.initial = null;
    }
    data.join = null;
    const l = this.listingState;
    client.send(SERVER_JOINED, [this.name, actor, created, l.visible, l.open, l.maxPlayers, l.lobby, this.kept]);
  }

  onLeave(client) {
    const data = client.userData;
    if (data && data.unconfirmed) data.unconfirmed.clear();
    const actor = data && data.actor;
    if (!actor || !this.members.delete(actor)) return;
    if (this.members.size === 0) return;
    this.append(ENTRY_LEFT, actor, Buffer.alloc(0), true, null);
    if (this.master === actor) {
      this.master = Math.min(...this.members.keys());
      this.append(ENTRY_MASTER, this.master, Buffer.alloc(0), true, null);
    }
  }

  // One entry of the order: to every participant but `skip`, and kept when asked.
  append(kind, actor, data, keep, skip, sender = null) {
    const entry = [kind, actor, data];
    // Packed once for every participant.
    const frame = getMessageBytes.raw(Protocol.ROOM_DATA, SERVER_ENTRY, entry);
    this.deliver(frame, skip, sender);
    if (keep) this.keep(entry);
  }

  keep(entry) {
    this.kept.push(entry);
    this.keptBytes += entry[2].length;
    const cost = entryCost(entry[2].length);
    this.keptCost += cost;
    serverKept.bytes += cost;
  }

  // To every participant but `skip`; a sender's own copy (`sender`) goes out after everyone else's.
  // Each connection still gets the room's one order, and the others need not wait for the sender's
  // write to their copy: each socket write costs the event loop the kernel's whole delivery.
  // `wire`, when given, is the frame made by entryWire, framed for the socket once for everyone.
  deliver(frame, skip, sender = null, wire = null) {
    const frameWire = wire === null ? null : wireFrame(wire);
    for (const member of this.members.values()) {
      if (member !== skip && member !== sender) this.queue(member, frame, frameWire);
    }
    if (sender !== null && sender !== skip && this.members.get(sender.userData.actor) === sender) {
      this.queue(sender, frame, frameWire);
    }
  }

  queue(member, frame, frameWire) {
    if (!this.mayQueue(member, frame.length)) return;
    holdWrites(member);
    if (frameWire === null || !writeWire(member, frameWire)) member.enqueueRaw(frame);
  }

  // A send in its usual form, [keep, bin], relayed straight from the frame's bytes: the entry's
  // frame is written around the payload as it came in, once for everyone, the sender included.
  // False when the frame is in any other form (`send` null); the general path then decodes it.
  relayFrame(client, buffer, send) {
    if (send === null) return false;
    const actor = client.userData.actor;
    const payload = buffer.subarray(send.start);
    if (send.keep && !this.mayKeep(client, payload.length)) return true;
    const wire = entryWire(ENTRY_DATA, actor, payload);
    this.deliver(wire.subarray(WIRE_HEAD_BYTES_MAX), null, client, wire);
    if (send.keep) this.keep([ENTRY_DATA, actor, keepCopy(payload)]);
    return true;
  }

  // Whether `bytes` more fit in what the room keeps. Joins have a reserve above the cap of data
  // entries, so a room full of them can still be joined (and left) for a long while.
  keptFits(bytes, join = false) {
    const entries = this.limits.keptEntries + (join ? JOIN_RESERVE_ENTRIES : 0);
    const total = this.limits.keptBytes + (join ? JOIN_RESERVE_BYTES : 0);
    return this.kept.length < entries && this.keptBytes + bytes <= total;
  }

  // The same for what all rooms of the process keep. Joins have a reserve of an eighth above it.
  serverKeptFits(bytes, join = false) {
    const total = this.limits.serverKeptBytes * (join ? 1.125 : 1);
    return serverKept.bytes + entryCost(bytes) <= total;
  }

  // Whether a send of `bytes` may be kept; one that may not closes its sender.
  mayKeep(client, bytes) {
    if (!this.keptFits(bytes)) {
      this.reject(client, CLOSE_KEPT_FULL, 'the room keeps all it can: an entry to keep is refused');
      return false;
    }
    if (!this.serverKeptFits(bytes)) {
      this.reject(client, CLOSE_SERVER_KEPT_FULL, 'the server keeps all it can: an entry to keep is refused');
      return false;
    }
    return true;
  }

  // Whether `bytes` more may wait for this connection; one that has let too much pile up (it
  // stopped reading) is dropped, and its room goes on.
  mayQueue(member, bytes) {
    const data = member.userData;
    if (!data || data.dropped) return false;
    const buffered = member.ref && typeof member.ref.bufferedAmount === 'number' ? member.ref.bufferedAmount : 0;
    if (buffered + bytes <= this.limits.unsentBytes) return true;
    data.dropped = true;
    console.warn(`room '${this.name}': dropping the connection of actor ${data.actor}: ${buffered} bytes wait for it`);
    if (member.ref && typeof member.ref.terminate === 'function') member.ref.terminate();
    return false;
  }

  relay(client, message) {
    if (!Array.isArray(message) || message.length !== 2 || typeof message[0] !== 'boolean' || !isBytes(message[1])) {
      throw new Malformed('a send is [keep, bytes]');
    }
    if (message[0] && !this.mayKeep(client, message[1].length)) return;
    // The sender is the connection's participant, whatever the payload says.
    this.append(ENTRY_DATA, client.userData.actor, keepCopy(message[1]), message[0], null, client);
  }

  updateListing(client, message) {
    if (message === null || typeof message !== 'object' || Array.isArray(message)) {
      throw new Malformed('a listing is a map');
    }
    // The room's listing is its master's: another participant's change is ignored.
    if (client.userData.actor !== this.master) {
      console.warn(`room '${this.name}': a listing change from actor ${client.userData.actor}, who is not the master, ignored`);
      return;
    }
    if (message.lobby !== undefined && isBytes(message.lobby)) {
      message = { ...message, lobby: Buffer.from(message.lobby).toString('base64') };
    }
    this.applyListing(this.readListing(message));
  }

  // Every frame a client sends passes here first: the size cap, the rate limit and the framing.
  _onMessage(client, buffer) {
    const data = client.userData;
    // What a connection being closed still had in flight is not read.
    if (!data || data.closing) return;
    if (!isBytes(buffer) || buffer.length === 0 || buffer.length > this.limits.messageBytes) {
      return this.reject(client, CLOSE_MALFORMED, `message of ${buffer && buffer.length} bytes`);
    }
    const now = Date.now();
    if (now - data.window >= 1000) {
      data.window = now;
      data.count = 0;
    }
    if (++data.count > this.limits.messagesPerSecond) {
      return this.reject(client, CLOSE_RATE, 'too many messages a second');
    }
    const code = buffer[0];
    if (code !== CODE_JOIN_ROOM && code !== CODE_LEAVE_ROOM && code !== CODE_ROOM_DATA) {
      return this.reject(client, CLOSE_MALFORMED, `unknown frame code ${code}`);
    }
    if (client.state === ClientState.JOINING) {
      if (code === CODE_ROOM_DATA) return this.reject(client, CLOSE_MALFORMED, 'room data before the join was answered');
      super._onMessage(client, buffer);
      if (code === CODE_JOIN_ROOM && client.state === ClientState.JOINED) this.seat(client);
      return;
    }
    if (code === CODE_ROOM_DATA && buffer.length < 2) return this.reject(client, CLOSE_MALFORMED, 'no message type');
    if (code === CODE_ROOM_DATA && buffer[1] !== CLIENT_SEND && buffer[1] !== CLIENT_LISTING) {
      return this.reject(client, CLOSE_MALFORMED, `unknown message type ${buffer[1]}`);
    }
    // A send in its usual form is whole msgpack by its own framing: only other frames are unpacked
    // to be checked.
    const send = code === CODE_ROOM_DATA && buffer[1] === CLIENT_SEND ? readSend(buffer, 2) : null;
    if (code === CODE_ROOM_DATA && buffer.length > 2 && send === null) {
      try {
        unpack(buffer.subarray(2));
      } catch (e) {
        return this.reject(client, CLOSE_MALFORMED, `room data that is not msgpack: ${e.message}`);
      }
    }
    try {
      // Colyseus ignores what a leaving connection still sends.
      if (code === CODE_ROOM_DATA && buffer[1] === CLIENT_SEND && client.state !== ClientState.LEAVING &&
          this.relayFrame(client, buffer, send)) {
        return;
      }
      super._onMessage(client, buffer);
    } catch (e) {
      this.reject(client, CLOSE_MALFORMED, e.message);
    }
  }

  // Closes a connection for what it sent: logged once, however many of its frames were in flight.
  reject(client, code, reason) {
    if (client.userData) {
      if (client.userData.closing) return;
      client.userData.closing = true;
    }
    const actor = client.userData && client.userData.actor;
    console.warn(`room '${this.name}': closing the connection of ${actor ? `actor ${actor}` : 'a seat not yet confirmed'}: ${reason}`);
    client.error(ErrorCode.INVALID_PAYLOAD, reason);
    client.leave(code, reason.slice(0, 120));
  }
}

module.exports = { BattleRoom, roomIdOf, setPublicAddress, LOBBY_PREFIX, readSend, entryFrame };
