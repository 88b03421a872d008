// The page's files, read straight from the in-memory file system instead of
// through the C library's streams and the system calls under them: a
// picture loaded costs one open, one read and one close, each one call out
// of the program, and the file's name is looked up once, not again for its
// size. Each call gives what the system calls gave: a negative error number
// where they failed.

mergeInto(LibraryManager.library, {
  $MinyFiles__deps: ['$FS', '$PATH'],
  $MinyFiles: {
    // The node that path names, following links and mounts as opening a
    // file does, or null where none is found. A path of plain names (the
    // picture's in the current folder) is walked name by name; any other
    // path, or a link on the way, goes to the file system's own lookup as
    // opening the file does.
    lookup: function(path) {
      const whole = () => FS.lookupPath(PATH.normalize(path), {follow: true}).node;
      try {
        const names = MinyFiles.plainNames(path);
        if (!names)
          return whole();
        let node = FS.root;
        for (const name of names) {
          node = FS.lookupNode(node, name);
          if (FS.isMountpoint(node))
            node = node.mounted.root;
          if (FS.isLink(node.mode))
            return whole();
        }
        return node;
      } catch (error) {
        return null;
      }
    },
    // The names from the root to the file, the current folder's before a
    // relative path's; null unless each is a name of its own (no empty
    // name, "." or "..").
    plainNames: function(path) {
      const names = path.startsWith('/') ? path.substring(1).split('/')
                                         : MinyFiles.folderNames().concat(path.split('/'));
      for (const name of names)
        if (name === '' || name === '.' || name === '..')
          return null;
      return names;
    },
    folderNames: function() {
      const folder = FS.cwd();
      return folder === '/' ? [] : folder.substring(1).split('/');
    },
    // What a call gives for an error of the file system's.
    failed: function(error) {
      if (!(error instanceof FS.ErrnoError))
        throw error;
      return -error.errno;
    },
  },

  // Opens the file for reading: its stream's number, or a negative error.
  // int miny_file_open(const char* Path)
  miny_file_open__deps: ['$MinyFiles'],
  miny_file_open: function(path) {
    const name = UTF8ToString(path);
    try {
      // An empty name or one not found: no such file, as the open call says.
      return FS.open(name === '' ? null : MinyFiles.lookup(name), 0).fd;
    } catch (error) {
      return MinyFiles.failed(error);
    }
  },
  // Reads up to size bytes into buffer: the bytes read, fewer only at the
  // file's end, or a negative error.
  // int miny_file_read(int File, unsigned char* Buffer, std::size_t Size)
  miny_file_read__deps: ['$MinyFiles'],
  miny_file_read: function(file, buffer, size) {
    const stream = FS.getStream(file);
    let got = 0;
    try {
      while (got < size) {
        const read = FS.read(stream, HEAP8, buffer + got, size - got);
        if (read === 0)
          break;
        got += read;
      }
      return got;
    } catch (error) {
      return MinyFiles.failed(error);
    }
  },
  // The file's size in bytes, or a negative error.
  // double miny_file_size(int File)
  miny_file_size__deps: ['$MinyFiles'],
  miny_file_size: function(file) {
    const node = FS.getStream(file).node;
    try {
      return node.node_ops.getattr(node).size;
    } catch (error) {
      return MinyFiles.failed(error);
    }
  },
  // void miny_file_close(int File)
  miny_file_close: function(file) {
    FS.close(FS.getStream(file));
  },
});
