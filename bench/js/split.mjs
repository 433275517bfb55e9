// Where a call of the package spends its time, in ns per value over
// price-like bars (1,000,000 unless given): the whole call (movlex.sma(...)) against the
// module's movlex_js_series alone, run over inputs already in its heap; the
// difference is the wrapper's (argument checks, copies into and out of the
// heap, allocation).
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

// The kernel alone: the row's entry over inputs copied into the heap once,
// its outputs left there.
function kernelOnly(name, series, options) {
  const number = table.indicators.findIndex((row) => row.name === name);
  const info = table.indicators[number];
  const params = info.params.map((param) => options[param.name] ?? param.default);
  const paramsAt = wasm._malloc(8 * MAX_PARAMS);
  wasm.HEAPF64.set(params, paramsAt / 8);
  const lookback = wasm._movlex_js_lookback(number, paramsAt);
  const block = wasm._malloc(8 * (series.length * BARS + info.outputs.length * BARS + lookback));
  series.forEach((values, i) => wasm.HEAPF64.set(values, block / 8 + i * BARS));
  const outAt = block + 8 * series.length * BARS;
  const run = () => {
    if (wasm._movlex_js_series(number, BARS, block, paramsAt, lookback, outAt) !== 0) throw new Error(name);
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

console.log('| indicator | whole call | movlex_js_series | wrapper |');
console.log('|---|---:|---:|---:|');
for (const [name, [columns, options]] of Object.entries(rows)) {
  const series = columns.map((c) => bars[c]);
  const whole = best(() => movlex[name](...series, options));
  const kernel = kernelOnly(name, series, options);
  console.log(`| ${name} | ${whole.toFixed(2)} | ${kernel.toFixed(2)} | ${(whole - kernel).toFixed(2)} |`);
}
