// The generated functions against the entries they call, and their checks.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import * as movlex from '../src/index.js';
import { callEntry, setSliceBars } from '../src/functions.js';
import { outputName, wasm } from '../src/module.js';
import { prices } from './support/prices.js';

const bars = prices(600);
const inputsOf = (info) => info.inputs.map((input) => bars[input === 'input' ? 'close' : input === 'other' ? 'open' : input]);
const defaults = (info) => info.params.map((param) => param.default);
// A view of the module's own memory, as a careless caller could pass.
const wasmView = (n) => new Float64Array(wasm.HEAPF64.buffer, 0, n);
const arraysOf = (result) => (result instanceof Float64Array ? [result] : Object.values(result));

test('every function gives, bar for bar, what its entry gives over the whole series, NaN before', () => {
  for (const info of movlex.indicators) {
    const result = movlex[info.name](...inputsOf(info));
    const entry = callEntry(info.name, 0, bars.close.length - 1, inputsOf(info), defaults(info));
    assert.equal(entry.code, 0, info.name);
    const arrays = arraysOf(result);
    assert.equal(arrays.length, info.outputs.length, info.name);
    arrays.forEach((values, o) => {
      assert.equal(values.length, bars.close.length, info.name);
      const expected = new Float64Array(values.length).fill(NaN);
      expected.set(entry.outputs[o], entry.begin);
      assert.deepEqual(values, expected, `${info.name} output ${o}`);
    });
  }
});

test('plain arrays, other typed arrays and an object of columns give the same bits', () => {
  const expected = movlex.stoch(bars.high, bars.low, bars.close, { fastKPeriod: 9 });
  assert.deepEqual(movlex.stoch(Array.from(bars.high), Array.from(bars.low), Array.from(bars.close), { fastKPeriod: 9 }), expected);
  assert.deepEqual(movlex.stoch(bars, { fastKPeriod: 9 }), expected);
  assert.deepEqual(movlex.sma(Float32Array.from([1, 2, 3, 4])), movlex.sma([1, 2, 3, 4]));
  assert.deepEqual(Object.keys(expected), ['k', 'd']);
});

test('moving-average types by name or code; no parameters and short series', () => {
  assert.deepEqual(movlex.apo(bars.close, { maType: 'EMA' }), movlex.apo(bars.close, { maType: 1 }));
  assert.deepEqual(movlex.sma([], { period: 3 }), new Float64Array(0));
  assert.deepEqual(movlex.sma([1, 2], { period: 3 }), Float64Array.of(NaN, NaN));
  assert.deepEqual(movlex.sma([1, 2, 3], { period: 3 }), Float64Array.of(NaN, NaN, 2));
});

test('bad parameters throw RangeError, wrong inputs and options TypeError, naming what is wrong', () => {
  const close = bars.close;
  const cases = [
    [() => movlex.rsi(close, { period: 1 }), RangeError, 'rsi: period=1 is out of range 2..100000'],
    [() => movlex.rsi(close, { period: 14.5 }), RangeError, 'rsi: period=14.5 is not a whole number'],
    [() => movlex.rsi(close, { period: NaN }), RangeError, 'rsi: period=NaN is out of range 2..100000'],
    [() => movlex.apo(close, { maType: 'hull' }), RangeError, /maType="hull" is not a moving-average type/],
    [() => movlex.apo(close, { maType: 9 }), RangeError, 'apo: maType=9 is out of range 0..8'],
    [() => movlex.bbands(close, { deviationsUp: -4e37 }), RangeError, /deviationsUp=-4e\+37 is out of range/],
    [() => movlex.rsi(close, { perod: 14 }), TypeError, "rsi: unknown parameter 'perod' (parameters: period)"],
    [() => movlex.rsi(close, { period: '14' }), TypeError, 'rsi: period must be a number, not string'],
    [() => movlex.rsi(close, 14), TypeError, 'rsi: options must be an object of parameters'],
    [() => movlex.rsi('close'), TypeError, /input 'close' must be a Float64Array/],
    [() => movlex.rsi([1, '2', 3]), TypeError, "rsi: input 'close' holds a string at index 1, not a number"],
    [() => movlex.rsi(), TypeError, 'rsi: expected 1 input series (close), got 0'],
    [() => movlex.atr(close, close), TypeError, /expected 3 input series/],
    [() => movlex.atr(close, close, close.subarray(1)), RangeError, /inputs differ in length/],
    [() => movlex.atr({ high: close, low: close }), TypeError, "atr: the bars have no column 'close'"],
  ];
  for (const [call, type, message] of cases) assert.throws(call, { name: type.name, message }, String(message));
});

test('out: the caller\'s arrays get the same bits and are returned; an input may be its own output', () => {
  for (const info of movlex.indicators) {
    const expected = arraysOf(movlex[info.name](...inputsOf(info)));
    const arrays = info.outputs.map(() => new Float64Array(bars.close.length).fill(-7.5));
    const out = arrays.length === 1 ? arrays[0] : Object.fromEntries(info.outputs.map((name, o) => [outputName(name), arrays[o]]));
    const result = movlex[info.name](...inputsOf(info), { out });
    const given = arraysOf(result);
    given.forEach((values, o) => {
      assert.equal(values, arrays[o], `${info.name} output ${o} is the caller's array`);
      assert.deepEqual(values, expected[o], `${info.name} output ${o}`);
    });
  }
  const close = Float64Array.from(bars.close);
  assert.equal(movlex.sma(close, { period: 9, out: close }), close);
  assert.deepEqual(close, movlex.sma(bars.close, { period: 9 }));
});

test('out of the wrong kind, length or memory throws, naming the output', () => {
  const close = bars.close;
  const n = close.length;
  const fresh = () => new Float64Array(n);
  const shared = new Float64Array(2 * n);
  const cases = [
    [() => movlex.sma(close, { out: Array(n).fill(0) }), TypeError, 'sma: out must be a Float64Array'],
    [() => movlex.sma(close, { out: new Float32Array(n) }), TypeError, 'sma: out must be a Float64Array'],
    [() => movlex.sma(close, { out: new Float64Array(n - 1) }), RangeError, `sma: out has ${n - 1} values, the inputs ${n}`],
    [() => movlex.macd(close, { out: fresh() }), TypeError, /macd: out must be an object of 3 Float64Arrays \(macd, signal, hist\)/],
    [() => movlex.macd(close, { out: { macd: fresh(), signal: fresh() } }), TypeError, 'macd: out.hist must be a Float64Array (it is missing)'],
    [() => movlex.macd(close, { out: { macd: fresh(), signal: fresh(), hist: fresh(), extra: fresh() } }), TypeError, /macd: out has no output 'extra'/],
    [() => movlex.stoch(bars, { out: { k: shared.subarray(0, n), d: shared.subarray(n - 1, 2 * n - 1) } }), TypeError, 'stoch: out.d shares memory with out.k'],
    [() => movlex.stoch(bars, { out: { k: shared.subarray(0, n), d: shared.subarray(n, 2 * n) } }), undefined],
    [() => movlex.sma(close, { out: wasmView(n) }), TypeError, "sma: out lies in the module's memory"],
  ];
  for (const [call, type, message] of cases) {
    if (type === undefined) call();
    else assert.throws(call, { name: type.name, message }, String(message));
  }
});

test('slices of any length, and series long enough that the shifted addresses wrap around, give the entry\'s bits', () => {
  const expected = movlex.indicators.map((info) => arraysOf(movlex[info.name](...inputsOf(info))));
  try {
    for (const slice of [1, 7, 64]) {
      setSliceBars(slice);
      movlex.indicators.forEach((info, row) =>
        assert.deepEqual(arraysOf(movlex[info.name](...inputsOf(info))), expected[row], `${info.name}, slices of ${slice}`));
    }
  } finally {
    setSliceBars(4096);
  }
  // Buffers lie a few megabytes into the heap, so from a few hundred
  // thousand bars on the shifted addresses wrap around.
  const long = prices(1_500_000);
  const entryOf = (name, series, params) => {
    const entry = callEntry(name, 0, long.close.length - 1, series, params);
    return entry.outputs.map((values) => Float64Array.from({ length: long.close.length }, (_, t) => (t < entry.begin ? NaN : values[t - entry.begin])));
  };
  assert.deepEqual([movlex.sma(long.close, { period: 30 })], entryOf('sma', [long.close], [30]));
  assert.deepEqual([movlex.adx(long, { period: 14 })], entryOf('adx', [long.high, long.low, long.close], [14]));
});

test('shutdown and initialize switch the unstable period of the recursive indicators', () => {
  const first = (values) => values.findIndex((value) => !Number.isNaN(value));
  assert.equal(first(movlex.ema(bars.close, { period: 10 })), 159);
  movlex.shutdown();
  try {
    assert.equal(first(movlex.ema(bars.close, { period: 10 })), 9);
    assert.throws(() => movlex.shutdown(), /not initialised/);
  } finally {
    movlex.initialize();
  }
  assert.equal(first(movlex.ema(bars.close, { period: 10 })), 159);
});
