// The helpers the files of tests/scripts share. The test suite and the console host
// (moxhost --prelude) run this file in each script file's context before the file itself.

// Throws an Error with the text what. Its file and line are those of the script's own call
// (the first caller outside this file), so that a failed check names the line that failed.
function fail(what) {
    var error = new Error(what);
    var frames = String(error.stack).split('\n');
    var here = null;
    for (var i = 1; i < frames.length; ++i) {
        var place = /\((.*):(\d+)\)/.exec(frames[i]);
        if (place === null) continue;
        if (here === null) {
            here = place[1];
        } else if (place[1] !== here) {
            error.fileName = place[1];
            error.lineNumber = Number(place[2]);
            break;
        }
    }
    throw error;
}

// Fails with 'check failed: ' and what unless condition holds.
function check(condition, what) {
    if (!condition) fail('check failed: ' + what);
}

// Runs action, which must raise an error named expected (a text such as 'ParameterError') or
// one that is an instance of expected (a constructor such as TypeError); gives the error.
function raises(action, expected, what) {
    try {
        action();
    } catch (e) {
        check(typeof expected === 'function' ? e instanceof expected : e.name === expected, what + ' raised ' + e);
        return e;
    }
    fail('no error: ' + what);
}
