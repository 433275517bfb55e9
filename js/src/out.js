// The caller's output arrays of a call (the `out` option): one Float64Array
// for an indicator of one output, an object of them by output name for
// several, each as long as the inputs. A loop over many series can reuse
// them instead of having fresh arrays filled at every call.
import { outputName } from './module.js';

function overlaps(a, b) {
  return a.buffer === b.buffer && a.byteLength > 0 && b.byteLength > 0 &&
    a.byteOffset < b.byteOffset + b.byteLength && b.byteOffset < a.byteOffset + a.byteLength;
}

// The arrays in output order, or undefined when `out` is not given. Inputs
// are copied into the module's heap before any output is written, so an
// output array may be an input; two outputs may not share memory, nor may
// an output lie in the module's own memory (`heap`), which the call uses.
export function readOut(info, out, bars, heap) {
  if (out === undefined || out === null) return undefined;
  const names = info.outputs.map(outputName);
  const several = names.length > 1;
  if (several && (typeof out !== 'object' || ArrayBuffer.isView(out) || Array.isArray(out)))
    throw new TypeError(`${info.name}: out must be an object of ${names.length} Float64Arrays (${names.join(', ')})`);
  if (several)
    for (const key of Object.keys(out))
      if (!names.includes(key)) throw new TypeError(`${info.name}: out has no output '${key}' (outputs: ${names.join(', ')})`);
  const arrays = names.map((name) => {
    const which = several ? `out.${name}` : 'out';
    const array = several ? out[name] : out;
    if (!(array instanceof Float64Array))
      throw new TypeError(`${info.name}: ${which} must be a Float64Array${array === undefined && several ? ' (it is missing)' : ''}`);
    if (array.length !== bars) throw new RangeError(`${info.name}: ${which} has ${array.length} values, the inputs ${bars}`);
    if (array.buffer === heap) throw new TypeError(`${info.name}: ${which} lies in the module's memory`);
    return array;
  });
  arrays.forEach((array, o) => {
    for (let k = 0; k < o; ++k)
      if (overlaps(array, arrays[k]))
        throw new TypeError(`${info.name}: out.${names[o]} shares memory with out.${names[k]}`);
  });
  return arrays;
}
