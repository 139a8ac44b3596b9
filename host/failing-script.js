// Ends with an uncaught error on line 4: the host reports it and exits 1.
print('before the error');
var rate = new moxmediatypes.FrameRate();
rate.ticksPerFrame = 0.5;
print('not reached');
