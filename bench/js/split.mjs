// Where a call of the package spends its time, in ns per value over
// price-like bars (1,000,000 unless given): the whole call (movlex.sma(...)),
// the same call writing into arrays kept from call to call (the `out`
// option), and the row's kernel alone (movlex_js_series_run over inputs
// already in the module's heap, the whole series as one slice); the
// differences are the wrapper's (argument checks, copies into and out of the
// heap, fresh arrays).
//
//   node bench/js/split.mjs [BARS]
import * as movlex from '../../js/src/index.js';
import { MAX_PARAMS, table, wasm } from '../../js/src/module.js';
import { bestNsPerValue } from './best_time.mjs';
import { priceWalk } from './price_walk.mjs';

const BARS = Number(process.argv[2] ?? 1_000_000);
const bars = priceWalk(BARS);

const best = (run, times = 15) => bestNsPerValue(run, BARS, times);

const hlc = ['high', 'low', 'close'];
const rows = {
  sma: [['close'], { period: 20 }],
  ema: [['close'], { period: 20 }],
  rsi: [['close'], { period: 14 }],
  bbands: [['close'], { period: 20 }],
  atr: [hlc, { period: 14 }],
  macd: [['close'], {}],
  stoch: [hlc, {}],
};

// The kernel alone: the row's kernel over inputs copied into the heap once,
// its outputs left there, the whole series as one slice.
function kernelOnly(name, series, options) {
  const number = table.indicators.findIndex((row) => row.name === name);
  const info = table.indicators[number];
  const params = info.params.map((param) => options[param.name] ?? param.default);
  const pointers = series.length + info.outputs.length;
  const paramsAt = wasm._malloc(8 * MAX_PARAMS + 8);
  wasm.HEAPF64.set(params, paramsAt / 8);
  const block = wasm._malloc(8 * pointers * BARS + 4 * pointers);
  const pointerAt = (block + 8 * pointers * BARS) / 4;
  for (let k = 0; k < pointers; ++k) wasm.HEAP32[pointerAt + k] = block + 8 * k * BARS;
  series.forEach((values, i) => wasm.HEAPF64.set(values, block / 8 + i * BARS));
  const run = () => {
    const kernel = wasm._movlex_js_series_open(number, paramsAt, paramsAt + 8 * MAX_PARAMS);
    if (kernel === 0) throw new Error(name);
    wasm._movlex_js_series_run(kernel, 0, BARS, 4 * pointerAt, 4 * (pointerAt + series.length));
    wasm._movlex_js_series_close(kernel);
  };
  for (let k = 0; k < 20; ++k) run();
  const ns = best(run);
  wasm._free(block);
  wasm._free(paramsAt);
  return ns;
}

// As bench.mjs does: warm every function up over short series first.
const short = priceWalk(5000);
for (let k = 0; k < 300; ++k)
  for (const [name, [columns, options]] of Object.entries(rows)) movlex[name](...columns.map((c) => short[c]), options);

console.log('| indicator | whole call | call with out | kernel alone | wrapper | wrapper with out |');
console.log('|---|---:|---:|---:|---:|---:|');
for (const [name, [columns, options]] of Object.entries(rows)) {
  const series = columns.map((c) => bars[c]);
  const whole = best(() => movlex[name](...series, options));
  const out = movlex[name](...series, options);
  const withOut = best(() => movlex[name](...series, { ...options, out }));
  const kernel = kernelOnly(name, series, options);
  const cells = [whole, withOut, kernel, whole - kernel, withOut - kernel].map((ns) => ns.toFixed(2));
  console.log(`| ${name} | ${cells.join(' | ')} |`);
}
