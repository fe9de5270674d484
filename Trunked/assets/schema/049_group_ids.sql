-- The position of each group row (1 to n in row order), by which the
-- selective-scan lists refer to the network's groups.
ALTER TABLE System1GroupGridTable ADD COLUMN GroupID INTEGER;
ALTER TABLE System2GroupGridTable ADD COLUMN GroupID INTEGER;
ALTER TABLE System3GroupGridTable ADD COLUMN GroupID INTEGER;
ALTER TABLE System4GroupGridTable ADD COLUMN GroupID INTEGER;
