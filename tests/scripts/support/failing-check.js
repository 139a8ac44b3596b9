// Fails a check of the shared prelude on line 3: the error names this file and that line.
print('before the check');
check(1 + 1 === 3, 'one and one make three');
print('not reached');
