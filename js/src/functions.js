// One function per indicator of the table: fn(...inputs, options) computes
// the whole series, as a C program calls the entry over indices 0 .. n - 1,
// and returns results as long as the inputs with NaN before the first value.
import { MAX_PARAMS, copyOut, failure, outputName, table, wasm, withHeap } from './module.js';
import { readInputs } from './inputs.js';
import { readOut } from './out.js';
import { readParams } from './params.js';

// Outputs as returned: one Float64Array, or an object of them by output name.
export function outputsOf(info, arrays) {
  if (arrays.length === 1) return arrays[0];
  const named = {};
  info.outputs.forEach((name, o) => { named[outputName(name)] = arrays[o]; });
  return named;
}

// Bars of one slice: a slice's inputs are copied into buffers of the
// module's heap, the kernel steps over them into output buffers, and the
// outputs are copied out, so that the buffers, reused from slice to slice,
// stay in the processor's cache and the series pass through memory once.
let sliceBars = 4096;

// For tests: slices of another length (any length gives the same bits).
export function setSliceBars(bars) {
  sliceBars = bars;
}

// The row over the whole series, as a C program's call over indices
// 0 .. n - 1 computes it, into the caller's arrays when `out` names them,
// into new ones otherwise: the entry's kernel is taken from it (its
// parameters checked as the entry checks them) and run a slice at a time.
function compute(number, info, series, params, out) {
  const bars = series.length ? series[0].length : 0;
  const arrays = out ?? info.outputs.map(() => new Float64Array(bars));
  return withHeap(8 * MAX_PARAMS + 8, (paramsAt) => {
    wasm.HEAPF64.set(params, paramsAt / 8);
    const codeAt = paramsAt + 8 * MAX_PARAMS;
    const kernel = wasm._movlex_js_series_open(number, paramsAt, codeAt);
    if (kernel === 0) {
      const code = wasm.HEAP32[codeAt / 4];
      if (code === NO_SINGLE_KERNEL) throw new Error(`${info.entry} runs no single kernel from its first bar`);
      throw failure(info.name, code);
    }
    try {
      runSlices(kernel, series, arrays);
    } finally {
      wasm._movlex_js_series_close(kernel);
    }
    return outputsOf(info, arrays);
  });
}

// The code of movlex_js_series_open for an entry that runs no kernel, or
// several (every row of the table runs one: a test calls every row).
const NO_SINGLE_KERNEL = -1;

// The kernel addresses bars by their index in the whole series and reads up
// to `reach` bars back, the current one included: each slice's input buffers
// hold its bars and the bars before them, and the addresses handed to the
// kernel are the buffers' shifted back by the index of the first bar they
// hold (the module's 32-bit address arithmetic wraps around, as it does
// here).
function runSlices(kernel, series, arrays) {
  const bars = series.length ? series[0].length : 0;
  const lead = wasm._movlex_js_series_reach(kernel) - 1;
  const slice = Math.max(sliceBars, 4 * lead);
  const inputLength = slice + lead;
  const pointers = series.length + arrays.length;
  const doubles = series.length * inputLength + arrays.length * slice;
  withHeap(8 * doubles + 4 * pointers, (block) => {
    const inputAt = (i) => block / 8 + i * inputLength;
    const outputAt = (o) => block / 8 + series.length * inputLength + o * slice;
    const pointerAt = (block + 8 * doubles) / 4;
    const words = wasm.HEAP32;
    const heap = wasm.HEAPF64;
    const inputs = series.map((values) => (ArrayBuffer.isView(values) ? values : Float64Array.from(values)));
    for (let from = 0; from < bars; from += slice) {
      const to = Math.min(bars, from + slice);
      const start = Math.max(0, from - lead);
      for (let i = 0; i < inputs.length; ++i) {
        heap.set(inputs[i].subarray(start, to), inputAt(i));
        words[pointerAt + i] = 8 * (inputAt(i) - start);
      }
      for (let o = 0; o < arrays.length; ++o) words[pointerAt + inputs.length + o] = 8 * (outputAt(o) - from);
      wasm._movlex_js_series_run(kernel, from, to, 4 * pointerAt, 4 * (pointerAt + inputs.length));
      for (let o = 0; o < arrays.length; ++o) arrays[o].set(heap.subarray(outputAt(o), outputAt(o) + to - from), from);
    }
  });
}

export function indicatorFunction(name) {
  const number = table.indicators.findIndex((row) => row.name === name);
  if (number < 0) throw new Error(`movlex: no indicator '${name}'`);
  const info = table.indicators[number];
  const fn = (...args) => {
    const { series, rest } = readInputs(info, args);
    if (rest.length > 1) throw new TypeError(`${info.name}: too many arguments`);
    const params = readParams(info, rest[0], ['out']);
    const bars = series.length ? series[0].length : 0;
    return compute(number, info, series, params, readOut(info, rest[0]?.out, bars, wasm.HEAPF64.buffer));
  };
  Object.defineProperty(fn, 'name', { value: name });
  fn.info = info;
  return fn;
}

// One call of the entry as C makes it, for any range: { code, begin, count,
// outputs: [Float64Array of count values, ...] }. The parameters are doubles
// in table order, passed unchecked, as a C caller could.
export function callEntry(name, first, last, series, params) {
  const number = table.indicators.findIndex((row) => row.name === name);
  const info = table.indicators[number];
  const bars = series.length ? series[0].length : 0;
  const room = Math.max(0, last - first + 1);
  const pointers = info.inputs.length + info.outputs.length;
  const doubles = MAX_PARAMS + series.length * bars + info.outputs.length * room;
  return withHeap(8 * doubles + 4 * (pointers + 2), (block) => {
    const heap = wasm.HEAPF64;
    const at = block / 8;
    heap.set(params, at);
    const inputsAt = at + MAX_PARAMS;
    series.forEach((values, i) => heap.set(values, inputsAt + i * bars));
    const outAt = inputsAt + series.length * bars;
    const pointerAt = (block + 8 * doubles) / 4;
    const words = wasm.HEAP32;
    for (let i = 0; i < series.length; ++i) words[pointerAt + i] = 8 * (inputsAt + i * bars);
    const outputPointers = pointerAt + series.length;
    for (let o = 0; o < info.outputs.length; ++o) words[outputPointers + o] = 8 * (outAt + o * room);
    const resultAt = outputPointers + info.outputs.length;
    words[resultAt] = -1;
    words[resultAt + 1] = -1;
    const code = wasm._movlex_js_call(number, first, last, 4 * pointerAt, 8 * at, 4 * outputPointers, 4 * resultAt);
    const begin = wasm.HEAP32[resultAt];
    const count = wasm.HEAP32[resultAt + 1];
    const outputs = [];
    if (code === 0)
      for (let o = 0; o < info.outputs.length; ++o) outputs.push(copyOut(wasm.HEAPF64, outAt + o * room, outAt + o * room + count));
    return { code, begin, count, outputs };
  });
}
