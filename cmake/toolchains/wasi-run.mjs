// SPDX-License-Identifier: MIT
// Runs a WebAssembly program built for WASI preview 1 under Node.js:
//   node wasi-run.mjs PROGRAM.wasm [ARGUMENT...]
// The program gets its arguments and the environment, the standard
// streams, and no directory of the host. Its exit status is this script's;
// a trap (an abort, say) ends the script with status 134, as SIGABRT
// ends a native program's run under a shell.
import { readFile } from 'node:fs/promises';
import { argv, env, exit, emitWarning } from 'node:process';

// Node.js warns on the first use of node:wasi that it is experimental;
// that warning would be the first line of every program's output.
const warn = emitWarning;
process.emitWarning = (warning, ...rest) => {
  if (!String(warning).includes('WASI')) {
    warn.call(process, warning, ...rest);
  }
};
const { WASI } = await import('node:wasi');

if (argv.length < 3) {
  console.error('usage: node wasi-run.mjs PROGRAM.wasm [ARGUMENT...]');
  exit(2);
}
const wasi = new WASI({ version: 'preview1', args: argv.slice(2), env, returnOnExit: true });
const program = await WebAssembly.compile(await readFile(argv[2]));
const instance = await WebAssembly.instantiate(program, wasi.getImportObject());
let status;
try {
  status = wasi.start(instance);
} catch (error) {
  if (!(error instanceof WebAssembly.RuntimeError)) {
    throw error;
  }
  console.error(`${argv[2]}: ended by a trap: ${error.message}`);
  status = 134;
}
exit(status);
