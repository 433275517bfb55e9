// The fastest of `times` runs of run(), in ns per value of `count` values.
export function bestNsPerValue(run, count, times) {
  let fastest = Infinity;
  for (let k = 0; k < times; ++k) {
    const start = process.hrtime.bigint();
    run();
    fastest = Math.min(fastest, Number(process.hrtime.bigint() - start) / count);
  }
  return fastest;
}
